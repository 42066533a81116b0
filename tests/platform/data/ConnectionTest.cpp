#include "TempDatabase.h"
#include "platform/data/Clock.h"
#include "platform/data/DatabaseError.h"

#include <gtest/gtest.h>

using platform::data::Clock;
using platform::data::DatabaseError;
using platform::data::FieldType;
using platform::data::Query;
using platform::data::ValueKind;
using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

// What the data layer promises on every engine: the mapping rules, typed binding, Oracle's
// empty-text and ordering semantics, and the driver's messages.
class EngineBehaviour : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = std::make_unique<TempDatabase>(GetParam(), TempDatabase::Content::Empty);
    }
    void ddl(const char* sql) {
        db->exec({testsupport::engineDdl(GetParam(), QString::fromUtf8(sql))});
    }
    bool onServer() const { return GetParam() == TestEngine::Postgres; }

    std::unique_ptr<TempDatabase> db;
};

std::string errorOf(Query& query) {
    try {
        query.open();
    } catch (const DatabaseError& error) {
        return error.message().toStdString();
    }
    return "no error";
}

TEST_P(EngineBehaviour, DeclaredColumnsFollowTheMappingRules) {
    ddl("CREATE TABLE T (P2 NUMBER(2), P3 NUMBER(3), P4 NUMBER(4,0), P5 NUMBER(5), P8 NUMBER(8), "
        "P9 NUMBER(9), P12 NUMBER(12), S NUMBER(10,3), F NUMBER, D DATE, V VARCHAR2(40), B BLOB)");
    Query insert(&db->connection());
    insert.setSql(QStringLiteral("INSERT INTO T VALUES (12, 123, 1234, 12345, 12345678, 123456789, "
                                 "123456789012, 1234.5, 0.25, :d, 'texto', :b)"));
    insert.paramByName(QStringLiteral("d"))
        .setAsDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    insert.paramByName(QStringLiteral("b"))
        .setValue(platform::data::Value::blob(QByteArray("\x00\xff", 2)));
    insert.execSql();
    const auto result = db->select(QStringLiteral("SELECT * FROM T"));
    struct Expected {
        const char* name;
        FieldType type;
        ValueKind kind;
        const char* text;
    };
    const Expected expected[] = {
        {"P2", FieldType::Int8, ValueKind::Int8, "12"},
        {"P3", FieldType::Int16, ValueKind::Int16, "123"},
        {"P4", FieldType::Int16, ValueKind::Int16, "1234"},
        {"P5", FieldType::Int32, ValueKind::Int32, "12345"},
        {"P8", FieldType::Int32, ValueKind::Int32, "12345678"},
        {"P9", FieldType::Decimal, ValueKind::Decimal, "123456789"},
        {"P12", FieldType::Decimal, ValueKind::Decimal, "123456789012"},
        {"S", FieldType::Float64, ValueKind::Float64, "1234.5"},
        {"F", FieldType::Float64, ValueKind::Float64, "0.25"},
        {"D", FieldType::DateTime, ValueKind::DateTime, "2026-03-04 05:06:07"},
        {"V", FieldType::Text, ValueKind::Text, "texto"},
        {"B", FieldType::Blob, ValueKind::Blob, "00ff"},
    };
    ASSERT_EQ(result.fieldCount(), static_cast<int>(std::size(expected)));
    for (int c = 0; c < result.fieldCount(); ++c) {
        const Expected& e = expected[c];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(result.field(c).name.toUpper().toStdString(), e.name);
        EXPECT_EQ(result.field(c).type, e.type);
        EXPECT_EQ(result.value(0, c).kind(), e.kind);
        EXPECT_EQ(result.value(0, c).toString().toStdString(), e.text);
    }
    EXPECT_EQ(result.field(10).size, 40);
}

TEST_P(EngineBehaviour, ExpressionsTakeTheTypeTheirValuesShow) {
    const auto result = db->select(QStringLiteral(
        "SELECT COUNT(*) N, 1.5 F, TRUNC(TO_DATE('04/03/2026', 'DD/MM/YYYY')) D, 'a' T, "
        "TRIM('  ') E FROM DUAL"));
    EXPECT_EQ(result.field(0).type, FieldType::Int64);
    EXPECT_EQ(result.field(1).type, FieldType::Float64);
    EXPECT_EQ(result.field(2).type, FieldType::DateTime);
    EXPECT_EQ(result.value(0, 2).toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    EXPECT_EQ(result.field(3).type, FieldType::Text);
    EXPECT_TRUE(result.value(0, 4).isNull()) << "Oracle has no empty text";
}

TEST_P(EngineBehaviour, ColumnsAreNamedAsOracleNamesThem) {
    ddl("CREATE TABLE t_nomes (codigo NUMBER(5))");
    db->exec({"INSERT INTO t_nomes VALUES (1)"});
    const auto result =
        db->select(QStringLiteral("SELECT codigo, codigo AS apelido, codigo \"Data\", codigo "
                                  "\"Código\", codigo \"Ordem Produção\" "
                                  "FROM t_nomes"));
    QStringList names;
    for (const auto& field : result.fields()) {
        names << field.name;
    }
    EXPECT_EQ(names, (QStringList{"CODIGO", "APELIDO", "Data", "Código", "Ordem Produção"}));
}

TEST_P(EngineBehaviour, AUnionWhoseLaterBranchesOutgrowTheFirstDeclarationWidens) {
    ddl("CREATE TABLE T (P3 NUMBER(3))");
    db->exec({"INSERT INTO T VALUES (7)"});
    const auto result =
        db->select(QStringLiteral("SELECT P3 FROM T UNION ALL SELECT 4.5 FROM DUAL"));
    EXPECT_EQ(result.field(0).type, FieldType::Float64);
    EXPECT_DOUBLE_EQ(result.value(1, 0).toDouble(), 4.5);
}

TEST_P(EngineBehaviour, ParametersBindWithTheirSettersType) {
    ddl("CREATE TABLE T (ID NUMBER(5), QUANDO DATE, NOME VARCHAR2(20))");
    db->exec({"INSERT INTO T VALUES (1, TO_DATE('04/03/2026', 'DD/MM/YYYY'), 'um')",
              "INSERT INTO T VALUES (2, TO_DATE('04/03/2026 23:59:59', 'DD/MM/YYYY HH24:MI:SS'), "
              "'dois')",
              "INSERT INTO T VALUES (3, TO_DATE('05/03/2026', 'DD/MM/YYYY'), NULL)"});
    Query query(&db->connection());
    // The "0 means every value" idiom: a float 0 compares as a number.
    query.setSql(
        QStringLiteral("SELECT ID FROM T WHERE ID = CASE WHEN :id = 0 THEN ID ELSE :id END "
                       "AND QUANDO BETWEEN :inicio AND :fim ORDER BY ID"));
    query.paramByName(QStringLiteral("ID")).setAsFloat(0);
    query.paramByName(QStringLiteral("inicio")).setAsDate(QDate(2026, 3, 4));
    query.paramByName(QStringLiteral("fim"))
        .setAsDateTime(QDateTime(QDate(2026, 3, 4), QTime(23, 59, 59)));
    query.open();
    ASSERT_EQ(query.result().recordCount(), 2);
    EXPECT_EQ(query.result().value(1, 0).toInt64(), 2);

    query.paramByName(QStringLiteral("id")).setAsFloat(2);
    query.open();
    ASSERT_EQ(query.result().recordCount(), 1);
    EXPECT_EQ(query.result().value(0, 0).toInt64(), 2);

    query.paramByName(QStringLiteral("id")).setAsInteger(3);
    query.paramByName(QStringLiteral("fim")).setAsDate(QDate(2026, 3, 5));
    query.open();
    EXPECT_EQ(query.result().recordCount(), 1) << "a date bound as a day is its midnight";
}

// A statement keeps the text its engine reads between runs; a new text, or another
// connection's engine, is read afresh.
TEST_P(EngineBehaviour, AStatementRunAgainFollowsItsTextAndItsConnection) {
    Query query(&db->connection());
    query.setSql(QStringLiteral("SELECT :a * 10 N FROM DUAL"));
    query.paramByName(QStringLiteral("a")).setAsInteger(1);
    query.open();
    EXPECT_EQ(query.result().value(0, 0).toInt64(), 10);
    query.paramByName(QStringLiteral("a")).setAsInteger(2);
    query.open();
    EXPECT_EQ(query.result().value(0, 0).toInt64(), 20) << "new values, same text";
    query.setSqlLine(0, QStringLiteral("SELECT :a * 1000 N FROM DUAL"));
    query.open();
    EXPECT_EQ(query.result().value(0, 0).toInt64(), 2000) << "a new text, the same parameters";
    query.setSqlLine(0, QStringLiteral("SELECT :a * 100 + :b N FROM DUAL"));
    query.paramByName(QStringLiteral("b")).setAsInteger(7);
    query.open();
    EXPECT_EQ(query.result().value(0, 0).toInt64(), 207) << "a new text";
    const QString here = query.engineSql();

    // The same statement on the other engine takes that engine's placeholders.
    const TestEngine other = onServer() ? TestEngine::Sqlite : TestEngine::Postgres;
    KORVA_REQUIRE_ENGINE(other);
    TempDatabase elsewhere(other, TempDatabase::Content::Empty);
    query.setConnection(&elsewhere.connection());
    EXPECT_TRUE(
        query.engineSql().contains(onServer() ? QStringLiteral("?1") : QStringLiteral("$1")))
        << query.engineSql().toStdString();
    query.open();
    EXPECT_EQ(query.result().value(0, 0).toInt64(), 207);
    query.setConnection(&db->connection());
    EXPECT_EQ(query.engineSql(), here);
}

TEST_P(EngineBehaviour, EmptyTextBindsAsNullAsInOracle) {
    const struct {
        const char* nome;
        QString texto;
        const char* esperado;
    } casos[] = {
        {"null text", QString(), "nulo"},
        {"an emptied field's text, empty but not null", QStringLiteral(""), "nulo"},
        {"a blank", QStringLiteral(" "), "valor"},
    };
    Query query(&db->connection());
    query.setSql(
        QStringLiteral("SELECT CASE WHEN :t IS NULL THEN 'nulo' ELSE 'valor' END R FROM DUAL"));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        query.paramByName(QStringLiteral("t")).setAsString(caso.texto);
        query.open();
        EXPECT_EQ(query.result().value(0, 0).toString(), QLatin1String(caso.esperado));
    }
}

TEST_P(EngineBehaviour, DatesRoundTripToTheSecond) {
    ddl("CREATE TABLE T (QUANDO DATE)");
    const QDateTime when(QDate(2026, 12, 31), QTime(23, 59, 58, 900));
    Query insert(&db->connection());
    insert.setSql(QStringLiteral("INSERT INTO T (QUANDO) VALUES (:quando)"));
    insert.paramByName(QStringLiteral("quando")).setAsDateTime(when);
    EXPECT_EQ(insert.execSql(), 1);
    insert.paramByName(QStringLiteral("quando")).setAsDate(when.date());
    insert.execSql();
    const auto result = db->select(QStringLiteral("SELECT QUANDO FROM T ORDER BY QUANDO DESC"));
    EXPECT_EQ(result.value(0, 0).toDateTime(), QDateTime(when.date(), QTime(23, 59, 58)));
    EXPECT_EQ(result.value(1, 0).toDateTime(), QDateTime(when.date(), QTime(0, 0)));
}

// Reading a column remembers the text above it: repeats, a change back, a text that only
// begins like the one above, and nulls between them each read back as stored.
TEST_P(EngineBehaviour, TextsAndDatesThatRepeatDownAColumnReadBackAsStored) {
    ddl("CREATE TABLE T (N NUMBER(3), V VARCHAR2(20), D DATE)");
    struct Row {
        int n;
        const char* text; // null: NULL
        const char* day;  // null: NULL
    };
    const Row rows[] = {
        {1, "MI", "2026-12-01 00:00:00"},
        {2, "MI", "2026-12-01 00:00:00"},
        {3, "MI, UE", "2026-12-01 10:00:00"},
        {4, "MI", "2026-12-01 00:00:00"},
        {5, nullptr, nullptr},
        {6, "MI", "2026-12-01 00:00:00"},
        {7, "M", "2026-12-02 00:00:00"},
        {8, "Pág.", "2026-12-02 00:00:00"},
        {9, "Pág.", nullptr},
    };
    QStringList inserts;
    for (const Row& row : rows) {
        inserts << QStringLiteral("INSERT INTO T (N, V, D) VALUES (%1, %2, %3)")
                       .arg(row.n)
                       .arg(row.text ? QStringLiteral("'%1'").arg(QString::fromUtf8(row.text))
                                     : QStringLiteral("NULL"))
                       .arg(row.day ? QStringLiteral("TO_DATE('%1', 'YYYY-MM-DD HH24:MI:SS')")
                                          .arg(QString::fromLatin1(row.day))
                                    : QStringLiteral("NULL"));
    }
    db->exec(inserts);
    const auto result = db->select(QStringLiteral("SELECT V, D FROM T ORDER BY N"));
    ASSERT_EQ(result.recordCount(), static_cast<qsizetype>(std::size(rows)));
    for (qsizetype r = 0; r < result.recordCount(); ++r) {
        const Row& row = rows[r];
        const auto& text = result.value(r, 0);
        const auto& day = result.value(r, 1);
        EXPECT_EQ(text.isNull() ? QStringLiteral("<null>") : text.toString(),
                  row.text ? QString::fromUtf8(row.text) : QStringLiteral("<null>"))
            << "row " << row.n;
        EXPECT_EQ(day.isNull() ? QStringLiteral("<null>") : day.toString(),
                  row.day ? QString::fromLatin1(row.day) : QStringLiteral("<null>"))
            << "row " << row.n;
        if (!day.isNull()) {
            EXPECT_EQ(day.kind(), ValueKind::DateTime) << "row " << row.n;
        }
    }
}

TEST_P(EngineBehaviour, ErrorsCarryTheDriversMessage) {
    ddl("CREATE TABLE T (ID NUMBER(5))");
    struct Case {
        const char* sql;
        const char* sqlite;
        const char* postgres;
    };
    const Case cases[] = {
        {"SELEC * FROM T", "syntax error", "syntax error"},
        {"SELECT NAO_EXISTE FROM T", "no such column: NAO_EXISTE", "nao_existe"},
        {"SELECT * FROM KORVA.NAO_EXISTE", "no such table: KORVA.NAO_EXISTE", "korva.nao_existe"},
        {"SELECT :faltou FROM DUAL", "Parâmetro \"faltou\" sem valor.",
         "Parâmetro \"faltou\" sem valor."},
        {"SELECT TO_NUMBER('abc') FROM DUAL", "ORA-01722", "invalid input syntax"},
    };
    for (const Case& c : cases) {
        Query query(&db->connection());
        query.setSql(QString::fromUtf8(c.sql));
        const std::string message = errorOf(query);
        const char* expected = onServer() ? c.postgres : c.sqlite;
        EXPECT_NE(message.find(expected), std::string::npos) << c.sql << " -> " << message;
    }
}

TEST_P(EngineBehaviour, SysdateIsTheDatabasesClockToTheSecond) {
    const QDateTime fixed(QDate(2026, 12, 15), QTime(10, 20, 30, 400));
    Clock::setDatabaseNow(fixed);
    const auto result = db->select(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    Clock::setDatabaseNow(std::nullopt);
    EXPECT_EQ(result.field(0).name, QStringLiteral("Data"));
    EXPECT_EQ(result.field(0).type, FieldType::DateTime);
    const QDateTime read = result.value(0, 0).toDateTime();
    EXPECT_EQ(read.time().msec(), 0);
    if (onServer()) {
        EXPECT_LT(std::abs(read.secsTo(QDateTime::currentDateTime())), 60)
            << "the server's own clock";
    } else {
        EXPECT_EQ(read, QDateTime(fixed.date(), QTime(10, 20, 30)));
    }
}

TEST_P(EngineBehaviour, UserIsTheLoginInCapitals) {
    const auto session = db->openAnotherSession(QStringLiteral("operador"));
    Query query(session.get());
    query.setSql(QStringLiteral("SELECT TRIM(USER) U FROM DUAL"));
    query.open();
    EXPECT_EQ(query.result().value(0, 0).toString(), QStringLiteral("OPERADOR"));
}

TEST_P(EngineBehaviour, NullsLastAndBytewiseTextAsOnTheServer) {
    ddl("CREATE TABLE T (N VARCHAR2(5))");
    db->exec({"INSERT INTO T VALUES ('b')", "INSERT INTO T VALUES (NULL)",
              "INSERT INTO T VALUES ('B')", "INSERT INTO T VALUES ('á')"});
    const auto result = db->select(QStringLiteral("SELECT N FROM T ORDER BY N NULLS LAST"));
    QStringList order;
    for (qsizetype r = 0; r < result.recordCount(); ++r) {
        order << (result.value(r, 0).isNull() ? QStringLiteral("<null>")
                                              : result.value(r, 0).toString());
    }
    EXPECT_EQ(order, (QStringList{"B", "b", "á", "<null>"}));
    EXPECT_EQ(db->select(QStringLiteral("SELECT COUNT(*) FROM T WHERE N LIKE 'b%'"))
                  .value(0, 0)
                  .toInt64(),
              1)
        << "LIKE keeps letter case, as Oracle's";
}

// Loading many rows: all of them or, when one is refused, none, with the driver's reason.
TEST_P(EngineBehaviour, ABatchIsAllOrNothing) {
    ddl("CREATE TABLE t_lote (id NUMBER(5) PRIMARY KEY)");
    using platform::data::BoundParameter;
    using platform::data::ParameterType;
    using platform::data::Value;
    const QString insert = QStringLiteral("INSERT INTO t_lote VALUES (%1)")
                               .arg(db->connection().dialect().placeholder(1));
    auto rowsOf = [](std::initializer_list<int> ids) {
        std::vector<std::vector<BoundParameter>> rows;
        for (int id : ids) {
            rows.push_back({{ParameterType::Integer, Value::int32(id)}});
        }
        return rows;
    };
    db->connection().engine().executeBatch(insert, rowsOf({1, 2}));
    try {
        db->connection().engine().executeBatch(insert, rowsOf({3, 4, 4, 5}));
        FAIL() << "a duplicate key was accepted";
    } catch (const DatabaseError& error) {
        const QString message = error.message().toLower();
        EXPECT_TRUE(message.contains(QStringLiteral("unique")) ||
                    message.contains(QStringLiteral("duplicate")))
            << error.message().toStdString();
    }
    EXPECT_EQ(db->select(QStringLiteral("SELECT COUNT(*) FROM t_lote")).value(0, 0).toInt64(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineBehaviour, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
