#include "TempDatabase.h"
#include "platform/data/DatabaseError.h"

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

// Every form in which the library writes a list: one row with VALUES, rows of a SELECT over
// DUAL joined by UNION ALL, several rows of VALUES, a delete of one list, of several, of all.
TEST_P(KeyLists, TakeEveryFormOfWriteTheLibrarySends) {
    TempDatabase db(GetParam(), TempDatabase::Content::ProductSchema);
    auto& c = db.connection();
    Query q(&c);
    q.setSql(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO)\n"
                            "SELECT :CHAVE, :N0 FROM DUAL\nUNION ALL SELECT :CHAVE, :N1 FROM DUAL"));
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(7);
    q.paramByName(QStringLiteral("N0")).setAsFloat(1234567.5);
    q.paramByName(QStringLiteral("N1")).setAsFloat(-3);
    EXPECT_EQ(q.execSql(), 2);
    db.exec({"INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (8, 'O''Brien \"x\" \\ y')",
             "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO, DATA) VALUES (9, 5, NULL)",
             "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 1)",
             "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (11, 2)"});
    EXPECT_EQ(listText(c, 7), (QStringList{"1234567.5||", "-3||"}));
    EXPECT_EQ(listText(c, 8), (QStringList{"||O'Brien \"x\" \\ y"}))
        << "quotes and backslashes come back as written";
    EXPECT_EQ(listText(c, 9), (QStringList{"5||"}));

    Query apaga(&c);
    apaga.setSql(QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (7, 8)"));
    EXPECT_EQ(apaga.execSql(), 3);
    EXPECT_TRUE(listText(c, 7).isEmpty());
    EXPECT_TRUE(listText(c, 8).isEmpty());
    EXPECT_EQ(listText(c, 9).size(), 1) << "a list not named stays";
    apaga.setSql(QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 10"));
    EXPECT_EQ(apaga.execSql(), 1);
    EXPECT_TRUE(listText(c, 10).isEmpty());
    EXPECT_EQ(listText(c, 11).size(), 1);
    apaga.setSql(QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN"));
    apaga.execSql();
    EXPECT_TRUE(listText(c, 9).isEmpty());
    EXPECT_TRUE(listText(c, 11).isEmpty());
}

// A reading of one list, of a list beside an OR (which other lists' rows could pass), of every
// list, joined to itself, qualified by an alias or not: each gives the rows the lists hold.
TEST_P(KeyLists, EveryFormOfReadingGivesTheRowsTheListsHold) {
    TempDatabase db(GetParam(), TempDatabase::Content::ProductSchema);
    auto& c = db.connection();
    fillList(c, 1, {Value::float64(10), Value::float64(11)});
    fillList(c, 2, {Value::float64(11), Value::float64(12)});
    fillList(c, 3, {Value::text(QStringLiteral("MI"))});
    struct Caso {
        const char* sql;
        qint64 contagem;
    };
    const Caso casos[] = {
        {"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1", 2},
        {"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN K WHERE K.CHAVE = 2 AND K.NUMERO > 11", 1},
        {"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN AS K WHERE K.CHAVE = 1", 2},
        {"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1 OR NUMERO = 12", 3},
        {"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN K WHERE K.CHAVE = 1 AND K.NUMERO = 10 OR "
         "K.CARACTER = 'MI'",
         2},
        {"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1 AND (NUMERO = 10 OR NUMERO = 12)",
         1},
        {"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN", 5},
        {"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (1, 3)", 3},
        {"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN A JOIN KORVA.CLAUSULA_IN B ON B.NUMERO = A.NUMERO "
         "AND B.CHAVE = 2 WHERE A.CHAVE = 1",
         1},
        {"SELECT COUNT(*) FROM (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1) X "
         "WHERE X.NUMERO NOT IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2)",
         1},
        {"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE KORVA.CLAUSULA_IN.CHAVE = 3", 1},
        {"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4", 0},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(db.select(QString::fromUtf8(caso.sql)).value(0, 0).toInt64(), caso.contagem)
            << caso.sql;
    }
}

// On the server the lists are the session's own and nothing is written for them: a read-only
// session (a hot standby's) fills and reads them, and the session has no temporary objects.
TEST_P(KeyLists, WriteNothingToTheServer) {
    if (GetParam() == TestEngine::Sqlite) {
        GTEST_SKIP() << "the embedded engine keeps them in the connection's memory";
    }
    TempDatabase db(GetParam(), TempDatabase::Content::ProductSchema);
    auto session = db.openAnotherSession();
    Query somenteLeitura(session.get());
    somenteLeitura.setSql(QStringLiteral("SET default_transaction_read_only = on"));
    somenteLeitura.execSql();
    fillList(*session, 1, {Value::float64(10), Value::int32(11)});
    fillList(*session, 5, {Value::dateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)))});
    EXPECT_EQ(listText(*session, 1), (QStringList{"10||", "11||"}));
    EXPECT_EQ(listText(*session, 5), (QStringList{"|2026-03-04 05:06:07|"}));
    Query temporarios(session.get());
    temporarios.setSql(QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE relnamespace = "
                                      "pg_my_temp_schema()"));
    temporarios.open();
    EXPECT_EQ(temporarios.result().value(0, 0).toInt64(), 0);
    // A write to a table of the product is still refused: the session is read-only.
    Query escreve(session.get());
    escreve.setSql(QStringLiteral("INSERT INTO KORVA_FIS.PAIS (ID_PAIS) VALUES (1)"));
    EXPECT_THROW(escreve.execSql(), platform::data::DatabaseError);
}

// A write of a form the server's lists do not take fails saying so, and changes nothing.
TEST_P(KeyLists, RefuseAWriteOfAnotherFormAndKeepTheirRows) {
    if (GetParam() == TestEngine::Sqlite) {
        GTEST_SKIP() << "the embedded engine's table takes any statement";
    }
    TempDatabase db(GetParam(), TempDatabase::Content::ProductSchema);
    auto& c = db.connection();
    fillList(c, 1, {Value::float64(10)});
    const char* const recusadas[] = {
        "UPDATE KORVA.CLAUSULA_IN SET NUMERO = 2 WHERE CHAVE = 1",
        "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 1, ID_PAIS FROM KORVA_FIS.PAIS",
        "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 'dez')",
        "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 2), (NULL, 3)",
        "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, PESO) VALUES (1, 2)",
        "DELETE FROM KORVA.CLAUSULA_IN WHERE NUMERO = 10",
    };
    for (const char* sql : recusadas) {
        Query q(&c);
        q.setSql(QString::fromUtf8(sql));
        try {
            q.execSql();
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const platform::data::DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("KORVA.CLAUSULA_IN")))
                << sql << ": " << e.message().toStdString();
        }
    }
    EXPECT_EQ(listText(c, 1), (QStringList{"10||"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, KeyLists, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
