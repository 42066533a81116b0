// A result longer than the session's rows in memory goes to a temporary file in blocks and is
// read back as its rows are visited. What a caller sees must not change: values, kinds, column
// types (decided by every row, not by the first block), the rows at each block's edge, edits,
// and the session after a failure.
#include "TempDatabase.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/RowSpool.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::data::DatabaseError;
using platform::data::DataSet;
using platform::data::Field;
using platform::data::FieldType;
using platform::data::Query;
using platform::data::RowSpool;
using platform::data::Value;
using platform::data::ValueKind;
using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

// What tells two values apart: kind and content, a date's time of day and a text's exact
// characters included.
std::string describe(const Value& v) {
    return platform::data::valueKindName(v.kind()).toStdString() + ":" +
           v.toString().toStdString() +
           (v.kind() == ValueKind::DateTime ? "@" + v.timeValue().toString().toStdString()
                                            : std::string());
}

std::vector<Value> everyKind() {
    return {Value::null(),
            Value::empty(),
            Value::boolean(true),
            Value::int8(-8),
            Value::int16(-1600),
            Value::int32(2000000000),
            Value::int64(-9000000000000000000LL),
            Value::uint8(200),
            Value::uint16(60000),
            Value::uint32(4000000000U),
            Value::float32(0.1F),
            Value::float64(8986.680000000011),
            Value::currencyScaled(-123456),
            Value::decimal(QStringLiteral("-123456789012345678901.5")),
            Value::dateTime(QDate(2026, 11, 25), QTime(23, 59, 59, 999)),
            Value::date(QDate(1, 1, 1)),
            Value::text(QStringLiteral("MI, UE, CHI, HK, OM")),
            Value::text(QStringLiteral("MI, UE, CHI, HK, OM")), // the same text again
            Value::text(QString::fromUtf8("Câmara 3 \xF0\x9F\x90\x84 \"frio\"\n")),
            Value::blob(QByteArray("\x00\xff\x00", 3)),
            Value::text(QStringLiteral("MI, UE, CHI, HK, OM"))};
}

TEST(RowSpool, GivesBackEveryKindOfValueAsItWent) {
    const std::vector<Value> values = everyKind();
    // Three columns, two rows a block: texts repeat down a column within a block and across
    // the blocks' edges.
    const int width = 3;
    std::vector<Value> cells;
    for (int copy = 0; copy < 4; ++copy) {
        cells.insert(cells.end(), values.begin(), values.end());
    }
    while (cells.size() % width != 0) {
        cells.push_back(Value::text(QStringLiteral("MI, UE, CHI, HK, OM")));
    }
    RowSpool spool(width, 2);
    std::vector<Value> block;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        block.push_back(cells[i]);
        if (block.size() == 2 * width) {
            spool.appendBlock(block);
            EXPECT_TRUE(block.empty());
        }
    }
    spool.appendBlock(block);
    ASSERT_EQ(spool.rowCount(), static_cast<qsizetype>(cells.size() / width));
    std::vector<Value> back;
    for (std::size_t b = 0; b < spool.blockCount(); ++b) {
        const std::vector<Value> read = spool.readBlock(b);
        back.insert(back.end(), read.begin(), read.end());
    }
    ASSERT_EQ(back.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(describe(back[i]), describe(cells[i])) << "cell " << i;
    }
    // A block after a short one would leave rows where no one finds them.
    std::vector<Value> more{Value::int64(1), Value::int64(2), Value::int64(3)};
    if (spool.rowCount() % 2 != 0) {
        EXPECT_THROW(spool.appendBlock(more), DatabaseError);
    }
}

TEST(SpooledDataSet, ReadsLikeTheSameRowsHeldInMemory) {
    const std::vector<Field> fields{{QStringLiteral("N"), FieldType::Int64},
                                    {QStringLiteral("T"), FieldType::Text}};
    std::vector<Value> cells;
    for (int r = 0; r < 11; ++r) {
        cells.push_back(Value::int64(r));
        cells.push_back(Value::text(QStringLiteral("linha %1").arg(r / 3)));
    }
    auto spool = std::make_shared<RowSpool>(2, 2);
    for (std::size_t at = 0; at < cells.size(); at += 4) {
        std::vector<Value> block(cells.begin() + static_cast<std::ptrdiff_t>(at),
                                 cells.begin() +
                                     static_cast<std::ptrdiff_t>(std::min(cells.size(), at + 4)));
        spool->appendBlock(block);
    }
    DataSet memory(fields, cells);
    DataSet spooled = DataSet::fromSpool(fields, spool);
    ASSERT_EQ(spooled.recordCount(), memory.recordCount());

    // Forward, back to the start and in jumps: every row is the same row.
    for (const qsizetype row : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 10, 3, 9, 1, 5}) {
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(describe(spooled.value(row, c)), describe(memory.value(row, c)))
                << "row " << row;
        }
    }
    EXPECT_THROW(spooled.value(11, 0), DatabaseError);

    // A value read stays good while one other block is read.
    const Value& held = spooled.value(0, 1);
    spooled.value(10, 1);
    EXPECT_EQ(held.toString(), QStringLiteral("linha 0"));

    // The cursor and locate walk it as they walk rows in memory.
    std::vector<qint64> walked;
    for (spooled.first(); !spooled.eof(); spooled.next()) {
        walked.push_back(spooled.fieldValue(QStringLiteral("N")).toInt64());
    }
    ASSERT_EQ(walked.size(), 11u);
    EXPECT_EQ(walked.back(), 10);
    ASSERT_TRUE(spooled.locate(QStringLiteral("T"), Value::text(QStringLiteral("linha 3"))));
    EXPECT_EQ(spooled.recNo(), 10);

    // An edit (a grid's selection) outlives the blocks read after it.
    spooled.setValue(1, 0, Value::int64(-1));
    for (const qsizetype row : {4, 7, 10}) {
        spooled.value(row, 0);
    }
    EXPECT_EQ(spooled.value(1, 0).toInt64(), -1);
    EXPECT_EQ(spooled.value(2, 0).toInt64(), 2);
    DataSet copy = spooled;
    EXPECT_EQ(copy.value(1, 0).toInt64(), -1);
}

class LongResult : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = std::make_unique<TempDatabase>(GetParam(), TempDatabase::Content::Empty);
        db->exec({testsupport::engineDdl(
            GetParam(), QStringLiteral("CREATE TABLE T (ID NUMBER(5), P3 NUMBER(3), "
                                       "NOME VARCHAR2(20), QUANDO DATE)"))});
        QStringList inserts;
        for (int id = 1; id <= 9; ++id) {
            inserts << QStringLiteral("INSERT INTO T VALUES (%1, %2, '%3', TO_DATE('%4/11/2026 "
                                      "0%5:00:00', 'DD/MM/YYYY HH24:MI:SS'))")
                           .arg(id)
                           .arg(id * 10)
                           .arg(id < 5 ? QStringLiteral("MI, UE") : QStringLiteral("CHI"))
                           .arg(10 + id)
                           .arg(id % 3 == 0 ? id : 0);
        }
        db->exec(inserts);
    }

    DataSet read(const QString& sql, qsizetype rowsInMemory) {
        db->connection().setRowsInMemory(rowsInMemory);
        Query query(&db->connection());
        query.setSql(sql);
        query.open();
        return query.takeResult();
    }

    std::unique_ptr<TempDatabase> db;
};

TEST_P(LongResult, TypesAndRowsDoNotDependOnTheBlockSize) {
    const char* const queries[] = {
        // Whole numbers in the first rows, a fraction in the last: the column is fractional.
        "SELECT ID, CASE WHEN ID < 9 THEN ID ELSE ID + 0.5 END X FROM T ORDER BY ID",
        // Nothing in the first blocks, then dates: a date column.
        "SELECT ID, CASE WHEN ID > 7 THEN QUANDO END D FROM T ORDER BY ID",
        // A declared column the last branch outgrows.
        "SELECT P3 FROM T UNION ALL SELECT 4.5 FROM DUAL",
        // Texts repeated down a column, dates with and without a time of day.
        "SELECT NOME, QUANDO, ID FROM T ORDER BY ID",
        "SELECT ID FROM T WHERE ID > 100",
    };
    for (const char* sql : queries) {
        SCOPED_TRACE(sql);
        const DataSet whole = read(QString::fromUtf8(sql), 0);
        for (const qsizetype rows : {1, 2, 3, 9, 100}) {
            SCOPED_TRACE(rows);
            const DataSet blocks = read(QString::fromUtf8(sql), rows);
            ASSERT_EQ(blocks.recordCount(), whole.recordCount());
            ASSERT_EQ(blocks.fieldCount(), whole.fieldCount());
            for (int c = 0; c < whole.fieldCount(); ++c) {
                EXPECT_EQ(blocks.field(c).type, whole.field(c).type) << c;
                EXPECT_EQ(blocks.field(c).size, whole.field(c).size) << c;
                EXPECT_EQ(blocks.field(c).scale, whole.field(c).scale) << c;
            }
            for (qsizetype r = 0; r < whole.recordCount(); ++r) {
                for (int c = 0; c < whole.fieldCount(); ++c) {
                    EXPECT_EQ(describe(blocks.value(r, c)), describe(whole.value(r, c)))
                        << "row " << r << ", column " << c;
                }
            }
        }
    }
}

TEST_P(LongResult, AFolderThatCannotTakeTheRowsIsNamedAndTheSessionGoesOn) {
    const QByteArray before = qgetenv("TMPDIR");
    QTemporaryDir parent;
    const QString missing = parent.filePath(QStringLiteral("não-existe"));
    qputenv("TMPDIR", missing.toUtf8());
    try {
        read(QStringLiteral("SELECT ID, NOME FROM T ORDER BY ID"), 2);
        ADD_FAILURE() << "rows kept where no file could take them";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(missing)) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("arquivo temporário")))
            << error.message().toStdString();
    }
    if (before.isNull()) {
        qunsetenv("TMPDIR");
    } else {
        qputenv("TMPDIR", before);
    }
    EXPECT_EQ(read(QStringLiteral("SELECT COUNT(*) FROM T"), 2).value(0, 0).toInt64(), 9);
}

TEST_P(LongResult, AnErrorAfterSomeRowsFailsTheStatementAndTheSessionGoesOn) {
    if (GetParam() != TestEngine::Postgres) {
        GTEST_SKIP() << "the embedded engine divides by zero into null";
    }
    EXPECT_THROW(read(QStringLiteral("SELECT 10 / (5 - ID) FROM T ORDER BY ID"), 2), DatabaseError);
    EXPECT_EQ(read(QStringLiteral("SELECT COUNT(*) FROM T"), 2).value(0, 0).toInt64(), 9);
}

INSTANTIATE_TEST_SUITE_P(Engines, LongResult, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
