#include "TempDatabase.h"
#include "platform/data/DatabaseError.h"

#include <gtest/gtest.h>

using testsupport::TempDatabase;

namespace {

// Every column beyond the key is optional, so a row naming only its key columns (and so any
// row naming the columns the reports read) can be written into every table.
TEST(ProductSchema, EveryTableAcceptsARowNamingOnlyItsKey) {
    TempDatabase db(TempDatabase::Content::ProductSchema);
    db.exec({QStringLiteral("PRAGMA foreign_keys = OFF")});
    const auto tables = db.select(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL%' "
        "AND name NOT LIKE 'sqlite%' ORDER BY name"));
    ASSERT_GT(tables.recordCount(), 40);
    for (qsizetype t = 0; t < tables.recordCount(); ++t) {
        const QString table = tables.value(t, 0).toString();
        const auto columns = db.select(
            QStringLiteral("SELECT name, type, pk FROM pragma_table_info('%1')").arg(table));
        QStringList names, values;
        for (qsizetype c = 0; c < columns.recordCount(); ++c) {
            if (columns.value(c, 2).toInt64() > 0) {
                names << columns.value(c, 0).toString();
                values << (columns.value(c, 1).toString().startsWith(QLatin1String("VARCHAR2"))
                               ? QStringLiteral("'K'")
                               : QStringLiteral("1"));
            }
        }
        ASSERT_FALSE(names.isEmpty()) << table.toStdString() << " has no key";
        EXPECT_NO_THROW(
            db.exec({QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, names.join(QLatin1Char(',')), values.join(QLatin1Char(',')))}))
            << table.toStdString();
    }
}

class ProductSchemaOnEveryEngine : public ::testing::TestWithParam<testsupport::TestEngine> {
protected:
    void SetUp() override { KORVA_REQUIRE_ENGINE(GetParam()); }
};

// The reports reach every table by its schema's name, the application's role included.
TEST_P(ProductSchemaOnEveryEngine, TablesAnswerUnderTheirSchemaNames) {
    TempDatabase owner(GetParam(), TempDatabase::Content::ProductSchema);
    const auto session = owner.openAnotherSession();
    for (const char* table :
         {"KORVA.CONFIG_KORVA", "KORVA.EMPRESAS_PERMITIDAS", "KORVA_FIS.EMPRESA",
          "KORVA_FIN.CLIENTE", "KORVA_MAT.CAMARA", "KORVA_PCP.QUARTEIO",
          "KORVA_PEC.PESAGEM_DESOSSA", "KORVA_VEN.ITEM_PEDIDO_LOTE"}) {
        platform::data::Query query(session.get());
        query.setSql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        EXPECT_NO_THROW(query.open()) << table;
    }
}

// The role reads every table and writes only the key lists.
TEST_P(ProductSchemaOnEveryEngine, TheApplicationRoleWritesOnlyTheKeyLists) {
    if (GetParam() == testsupport::TestEngine::Sqlite) {
        GTEST_SKIP() << "the embedded file has no roles: its permissions are its access control";
    }
    TempDatabase owner(GetParam(), TempDatabase::Content::ProductSchema);
    const auto session = owner.openAnotherSession();
    platform::data::Query write(session.get());
    write.setSql(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 2)"));
    EXPECT_NO_THROW(write.execSql());
    write.setSql(QStringLiteral("INSERT INTO KORVA_FIS.PAIS (ID_PAIS) VALUES (1)"));
    EXPECT_THROW(write.execSql(), platform::data::DatabaseError);
    // The library keeps its lists in the session, but the product's view of them stays
    // writable by the role for the product's other programs: its rights are unchanged.
    const auto direitos = owner.select(QStringLiteral(
        "SELECT CASE WHEN has_table_privilege('korva_user', 'korva.clausula_in', 'SELECT') AND "
        "has_table_privilege('korva_user', 'korva.clausula_in', 'INSERT') AND "
        "has_table_privilege('korva_user', 'korva.clausula_in', 'UPDATE') AND "
        "has_table_privilege('korva_user', 'korva.clausula_in', 'DELETE') THEN 1 ELSE 0 END, "
        "CASE WHEN has_table_privilege('korva_user', 'korva_fis.pais', 'INSERT') THEN 1 ELSE 0 "
        "END"));
    EXPECT_EQ(direitos.value(0, 0).toInt64(), 1);
    EXPECT_EQ(direitos.value(0, 1).toInt64(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductSchemaOnEveryEngine,
                         ::testing::ValuesIn(testsupport::allEngines()), testsupport::engineName);

} // namespace
