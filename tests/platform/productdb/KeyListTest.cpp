#include "TempDatabase.h"

#include <gtest/gtest.h>

using platform::data::Query;
using platform::data::Value;
using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

class KeyLists : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override { KORVA_REQUIRE_ENGINE(GetParam()); }
};

// Fills a key list the way the screens do: delete the list, insert one row per value.
void fillList(platform::data::Connection& connection, int chave, const std::vector<Value>& values) {
    Query del(&connection);
    del.setSql(QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    del.paramByName(QStringLiteral("Chave")).setAsInteger(chave);
    del.execSql();
    for (const Value& value : values) {
        const QString column =
            value.kind() == platform::data::ValueKind::DateTime ? QStringLiteral("DATA )")
            : value.kind() == platform::data::ValueKind::Text   ? QStringLiteral("CARACTER ) ")
                                                                : QStringLiteral("NUMERO ) ");
        Query insert(&connection);
        insert.setSql(QStringList{QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , "),
                                  column, QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
        insert.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
        insert.paramByName(QStringLiteral("DADOS")).setValue(value);
        insert.execSql();
    }
}

QStringList listText(platform::data::Connection& connection, int chave) {
    Query query(&connection);
    query.setSql(
        QStringLiteral("SELECT NUMERO, DATA, CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = :c"));
    query.paramByName(QStringLiteral("c")).setAsInteger(chave);
    query.open();
    QStringList rows;
    for (qsizetype r = 0; r < query.result().recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3; ++c) {
            cells << query.result().value(r, c).toString();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

TEST_P(KeyLists, EachSessionSeesOnlyItsOwnRows) {
    TempDatabase db(GetParam(), TempDatabase::Content::ProductSchema);
    auto second = db.openAnotherSession();
    fillList(db.connection(), 1, {Value::float64(10), Value::int32(11)});
    fillList(*second, 1, {Value::float64(99)});
    EXPECT_EQ(listText(db.connection(), 1), (QStringList{"10||", "11||"}));
    EXPECT_EQ(listText(*second, 1), (QStringList{"99||"}));

    second->close();
    second->open();
    EXPECT_TRUE(listText(*second, 1).isEmpty()) << "a session's rows vanish when it ends";
    EXPECT_EQ(listText(db.connection(), 1).size(), 2);
}

TEST_P(KeyLists, ListsKeepTheirValueKindAndAreEmptiedOneByOne) {
    TempDatabase db(GetParam(), TempDatabase::Content::ProductSchema);
    auto& c = db.connection();
    fillList(c, 1, {Value::float64(7)});
    fillList(c, 3, {Value::text(QStringLiteral("MI")), Value::text(QStringLiteral("UE"))});
    fillList(c, 5, {Value::dateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)))});
    EXPECT_EQ(listText(c, 3), (QStringList{"||MI", "||UE"}));
    EXPECT_EQ(listText(c, 5), (QStringList{"|2026-03-04 05:06:07|"}));
    fillList(c, 1, {}); // deleting one list leaves the others
    EXPECT_TRUE(listText(c, 1).isEmpty());
    EXPECT_EQ(listText(c, 3).size(), 2);
}

TEST_P(KeyLists, ReportQueriesReadThemWithInAndExists) {
    TempDatabase db(GetParam(), TempDatabase::Content::ProductSchema);
    auto& c = db.connection();
    fillList(c, 1, {Value::float64(2), Value::float64(3)});
    const auto in = db.select(
        QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 AS N UNION ALL SELECT 2 UNION ALL SELECT 3 "
                       "UNION ALL SELECT 4) T "
                       "WHERE T.N IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)"));
    EXPECT_EQ(in.value(0, 0).toInt64(), 2);
    const auto exists = db.select(QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT 3 AS N UNION ALL SELECT 4) TP "
        "WHERE EXISTS (SELECT 1 from korva.clausula_in where chave = 1 and numero = tp.N)"));
    EXPECT_EQ(exists.value(0, 0).toInt64(), 1);
    const auto empty =
        db.select(QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4"));
    EXPECT_EQ(empty.value(0, 0).toInt64(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, KeyLists, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
