#include "TempDatabase.h"
#include "platform/data/DatabaseError.h"

#include <gtest/gtest.h>

using platform::data::DatabaseError;
using platform::data::Query;
using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

// Two companies, destinations with their markets, one carcass with a slaughter lot and
// per-side final destinations, entry lots with and without their own destination, a
// received lot, and an order with invoices.
class ProductRoutines : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = std::make_unique<TempDatabase>(GetParam(), TempDatabase::Content::ProductSchema);
        db->exec({
            "INSERT INTO EMPRESA (CODIGO_EMPRESA, SIF) VALUES (1, 1234)",
            "INSERT INTO EMPRESA (CODIGO_EMPRESA, SIF) VALUES (2, 56)",
            "INSERT INTO USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('OPERADOR', 1)",
            "INSERT INTO USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('GERENTE', 1)",
            "INSERT INTO USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('GERENTE', 2)",
            "INSERT INTO MERCADO (ID_MERCADO, SIGLA, ORDEM) VALUES (1, 'MI', 1)",
            "INSERT INTO MERCADO (ID_MERCADO, SIGLA, ORDEM) VALUES (2, 'UE', 2)",
            "INSERT INTO MERCADO (ID_MERCADO, SIGLA, ORDEM) VALUES (3, 'CHILE', 3)",
            "INSERT INTO MERCADO (ID_MERCADO, SIGLA, ORDEM) VALUES (4, 'CHINA', 4)",
            "INSERT INTO DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA) VALUES (10, 'MI')",
            "INSERT INTO DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA) VALUES (20, 'UE')",
            "INSERT INTO DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA) VALUES (30, 'CHI')",
            "INSERT INTO DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA) VALUES (40, 'SEM')",
            "INSERT INTO DESTINO_ABATE_MERCADO VALUES (10, 1)",
            "INSERT INTO DESTINO_ABATE_MERCADO VALUES (20, 1)",
            "INSERT INTO DESTINO_ABATE_MERCADO VALUES (20, 2)",
            "INSERT INTO DESTINO_ABATE_MERCADO VALUES (20, 4)",
            "INSERT INTO DESTINO_ABATE_MERCADO VALUES (30, 1)",
            "INSERT INTO DESTINO_ABATE_MERCADO VALUES (30, 3)",
            "INSERT INTO DESTINO_ABATE_MERCADO VALUES (30, 4)",
            "INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, ID_DESTINO_ABATE) VALUES (1, 10)",
            // carcass 100: side A to UE, side B to Chile; carcass 101: only the lot's destination
            "INSERT INTO REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, PROCEDENCIA_FINAL, "
            "PROCEDENCIA_FINAL_B) VALUES (100, 1, 20, 30)",
            "INSERT INTO REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE) VALUES (101, 1)",
            "INSERT INTO REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, PROCEDENCIA_FINAL) "
            "VALUES (102, 1, 30)",
            "INSERT INTO LOTE_ENTRADA (ID_LOTE_ENTRADA) VALUES (500)",
            "INSERT INTO LOTE_ENTRADA (ID_LOTE_ENTRADA, PROCEDENCIA) VALUES (501, 40)",
            "INSERT INTO RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, ID_DESTINO_ABATE) VALUES (7, 30)",
            "INSERT INTO ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) "
            "VALUES (70, 7)",
            "INSERT INTO LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_RECEPCAO_PRODUTO) VALUES (502, 70)",
            "INSERT INTO PEDIDO (SEQUENCIAL_PEDIDO) VALUES (900)",
            "INSERT INTO PEDIDO (SEQUENCIAL_PEDIDO) VALUES (901)",
            "INSERT INTO NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, NUMERO_NOTA, CANCELADA) "
            "VALUES (1, 900, 3050, 0)",
            "INSERT INTO NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, NUMERO_NOTA, CANCELADA) "
            "VALUES (2, 900, 3001, NULL)",
            "INSERT INTO NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, NUMERO_NOTA, CANCELADA) "
            "VALUES (3, 900, 3002, 1)",
        });
    }

    QString scalar(platform::data::Connection& connection, const QString& expression) {
        Query query(&connection);
        query.setSql(QStringLiteral("SELECT %1 R FROM DUAL").arg(expression));
        query.open();
        const auto& v = query.result().value(0, 0);
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    QString scalar(const QString& expression) { return scalar(db->connection(), expression); }

    void setCompany(platform::data::Connection& connection, double company) {
        Query query(&connection);
        query.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
        query.paramByName(QStringLiteral("empresa")).setAsFloat(company);
        query.execSql();
    }

    std::unique_ptr<TempDatabase> db;
};

TEST_P(ProductRoutines, TheCurrentCompanyBelongsToTheSessionAndMustExist) {
    EXPECT_EQ(scalar("KORVA.PKG_KORVA.Get_Empresa"), "<null>");
    setCompany(db->connection(), 2);
    EXPECT_EQ(scalar("KORVA.PKG_KORVA.GET_EMPRESA"), "2");
    auto other = db->openAnotherSession();
    EXPECT_EQ(scalar(*other, "KORVA.PKG_KORVA.Get_Empresa"), "<null>");
    setCompany(db->connection(), 0);
    EXPECT_EQ(scalar("KORVA.PKG_KORVA.Get_Empresa"), "0");
    try {
        setCompany(db->connection(), 7);
        FAIL() << "an unknown company was accepted";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("ORA-20001")))
            << error.message().toStdString();
    }
    EXPECT_EQ(scalar("KORVA.PKG_KORVA.Get_Empresa"), "0") << "a refused company changes nothing";
}

TEST_P(ProductRoutines, PermissionsFollowTheUsersCompanies) {
    auto operador = db->openAnotherSession(QStringLiteral("operador"));
    auto manager = db->openAnotherSession(QStringLiteral("gerente"));
    auto stranger = db->openAnotherSession(QStringLiteral("VISITA"));
    struct Case {
        platform::data::Connection* session;
        int company;
        const char* expected;
    };
    const Case cases[] = {{operador.get(), 1, "1"},
                          {operador.get(), 2, "0"},
                          {manager.get(), 2, "1"},
                          {stranger.get(), 1, "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(scalar(*c.session, QStringLiteral("KORVA.PERMISSAO_EMPRESA(%1)").arg(c.company)),
                  QString::fromUtf8(c.expected));
    }
    Query allowed(manager.get());
    allowed.setSql(
        QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS ORDER BY 1"));
    allowed.open();
    EXPECT_EQ(allowed.result().recordCount(), 2);
}

// CONCATENA_DESTINO's arguments (carcass, side, entry lot) and the markets they give.
struct MarketCase {
    const char* arguments;
    const char* expected;
};
const MarketCase kMarketCases[] = {
    {"100, 'A', NULL", "MI, UE, CHINA"},
    {"100, 'B', NULL", "MI, CHILE, CHINA"},
    {"100, 'AB', NULL", "MI, CHINA"},        // both sides must conform
    {"101, 'B', NULL", "MI"},                // no final destination: the slaughter lot's
    {"102, 'B', NULL", "MI, CHILE, CHINA"},  // side B falls back to side A's
    {"100, 'A', 500", "MI, UE, CHINA"},      // a lot without its own destination
    {"100, 'A', 501", "<null>"},             // the lot's own destination has no market
    {"NULL, 'AB', 502", "MI, CHILE, CHINA"}, // a received lot: its reception's destination
    {"NULL, 'AB', 500", "<null>"},
    {"999, 'A', NULL", "<null>"},
    {"100, ' b ', NULL", "MI, CHILE, CHINA"}, // the side is read trimmed, in capitals
    {"102, 'AB', NULL", "MI, CHILE, CHINA"},  // both sides on one final destination
};

TEST_P(ProductRoutines, MarketsOfAQuarterComeFromItsHabilitation) {
    for (const MarketCase& c : kMarketCases) {
        EXPECT_EQ(scalar(QStringLiteral("KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(%1)")
                             .arg(QString::fromUtf8(c.arguments))),
                  QString::fromUtf8(c.expected))
            << c.arguments;
    }
}

// A report asks for every quarter's markets in one statement, the same habilitations over
// and over: each row still gets its own quarter's answer.
TEST_P(ProductRoutines, EveryQuarterOfOneStatementGetsItsOwnMarkets) {
    QStringList branches;
    int n = 0;
    for (int round = 0; round < 2; ++round) {
        for (const MarketCase& c : kMarketCases) {
            branches << QStringLiteral(
                            "SELECT %1 N, KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(%2) "
                            "R FROM DUAL")
                            .arg(n++)
                            .arg(QString::fromUtf8(c.arguments));
        }
    }
    Query query(&db->connection());
    query.setSql(branches.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1"));
    query.open();
    const auto& rows = query.result();
    const qsizetype count = std::size(kMarketCases);
    ASSERT_EQ(rows.recordCount(), 2 * count);
    for (qsizetype r = 0; r < rows.recordCount(); ++r) {
        const auto& v = rows.value(r, 1);
        EXPECT_EQ(v.isNull() ? QStringLiteral("<null>") : v.toString(),
                  QString::fromUtf8(kMarketCases[r % count].expected))
            << kMarketCases[r % count].arguments;
    }
}

// A habilitation's markets changed between two statements of one session, each its own
// transaction or both in one: the second statement sees the change.
TEST_P(ProductRoutines, TheNextStatementSeesAChangeOfAHabilitationsMarkets) {
    const QString call =
        QStringLiteral("KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(100, 'A', NULL)");
    for (const bool umaTransacao : {false, true}) {
        SCOPED_TRACE(umaTransacao ? "one transaction" : "a transaction each");
        if (umaTransacao) {
            db->exec({"BEGIN"});
        }
        EXPECT_EQ(scalar(call), "MI, UE, CHINA");
        db->exec({"INSERT INTO DESTINO_ABATE_MERCADO VALUES (20, 3)"});
        EXPECT_EQ(scalar(call), "MI, UE, CHILE, CHINA");
        db->exec({"DELETE FROM DESTINO_ABATE_MERCADO "
                  "WHERE ID_DESTINO_ABATE = 20 AND ID_MERCADO <> 3"});
        EXPECT_EQ(scalar(call), "CHILE");
        db->exec({"DELETE FROM DESTINO_ABATE_MERCADO WHERE ID_DESTINO_ABATE = 20"});
        EXPECT_EQ(scalar(call), "<null>");
        db->exec({umaTransacao ? "COMMIT" : "SELECT 1 FROM DUAL",
                  "INSERT INTO DESTINO_ABATE_MERCADO VALUES (20, 1)",
                  "INSERT INTO DESTINO_ABATE_MERCADO VALUES (20, 2)",
                  "INSERT INTO DESTINO_ABATE_MERCADO VALUES (20, 4)"});
    }
}

TEST_P(ProductRoutines, InvoicesOfAnOrderLeaveTheCancelledOnesOut) {
    EXPECT_EQ(scalar("KORVA_VEN.NOTAS_PEDIDO(900)"), "3001, 3050");
    EXPECT_EQ(scalar("TRIM(KORVA_VEN.NOTAS_PEDIDO(901))"), "<null>");
}

TEST_P(ProductRoutines, TraceabilityCodesThroughSql) {
    const std::pair<const char*, const char*> codigos[] = {
        {"1, 1234, TO_DATE('04/03/2026', 'DD/MM/YYYY')", "1234-04/03/2026-01"},
        {"12, 56, TO_DATE('31/12/2026 23:59:59', 'DD/MM/YYYY HH24:MI:SS')", "0056-31/12/2026-12"},
        {"NULL, 123456, TO_DATE('01/01/0999', 'DD/MM/YYYY')", "123456-01/01/0999-00"},
        {"1, NULL, SYSDATE", "<null>"},
        {"1, 1234, NULL", "<null>"},
    };
    for (const auto& [argumentos, esperado] : codigos) {
        EXPECT_EQ(scalar(QStringLiteral("KORVA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(%1)")
                             .arg(QString::fromUtf8(argumentos))),
                  esperado)
            << argumentos;
    }
    EXPECT_EQ(scalar("KORVA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(2, '123404032026')"),
              "1234-04/03/2026-02");
}

TEST_P(ProductRoutines, SessionSetUpStatementsRunAsTheLibraryWritesThem) {
    auto session = db->openAnotherSession();
    for (const char* sql : {"SET ROLE KORVA_USER IDENTIFIED BY QUALQUERSENHA", "SET ROLE KORVA_USER",
                            "BEGIN KORVA.SET_NLS_PARAMETERS; END;"}) {
        Query query(session.get());
        query.setSql(QString::fromUtf8(sql));
        EXPECT_NO_THROW(query.execSql()) << sql;
    }
    for (const char* sql : {"SET ROLE DBA IDENTIFIED BY X", "SET ROLE DBA"}) {
        Query other(session.get());
        other.setSql(QString::fromUtf8(sql));
        EXPECT_THROW(other.execSql(), DatabaseError) << sql;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductRoutines, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
