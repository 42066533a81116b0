// A query run beside the session's own, on a second session: it reads what the first would read
// (the key lists written there, the parameters set), and its failure reaches whoever takes it.

#include "ConsultaParalela.h"

#include "RotinasBanco.h"
#include "SessaoDeTeste.h"
#include "TempDatabase.h"
#include "TestEngine.h"
#include "U_Global_Library.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

#include <gtest/gtest.h>

using platform::data::Query;
using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

class ConsultaParalelaTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = std::make_unique<TempDatabase>(GetParam(), TempDatabase::Content::ProductSchema);
        db->exec({"INSERT INTO EMPRESA (CODIGO_EMPRESA, SIF) VALUES (1, 1234)",
                  "INSERT INTO USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('OPERADOR', 1)"});
        sessao =
            std::make_unique<SessaoDeTeste>(*db, QStringLiteral("operador"), QStringLiteral("1"));
    }
    Query consulta(const QString& sql) {
        Query q(&Global_Library->DBXConnection);
        q.setSql(sql);
        return q;
    }
    std::vector<double> numeros(const platform::data::DataSet& linhas) {
        std::vector<double> lidos;
        for (qsizetype r = 0; r < linhas.recordCount(); ++r) {
            lidos.push_back(linhas.value(r, 0).toDouble());
        }
        return lidos;
    }

    std::unique_ptr<TempDatabase> db;
    std::unique_ptr<SessaoDeTeste> sessao;
};

// Lists 3 and 4 written on the session; the query copies the ones it is told it reads.
struct CasoListas {
    const char* nome;
    std::vector<qint32> copiadas;
    std::vector<double> esperados;
};

TEST_P(ConsultaParalelaTest, ReadsTheKeyListsItIsGivenAndTheParametersSet) {
    EscreveClausulaIn(3, {9, 5, 7});
    EscreveClausulaIn(4, {1});
    const CasoListas casos[] = {
        {"a lista lida", {3}, {7, 9}},
        {"todas as listas", {4, 3}, {7, 9}},
        {"outra lista", {4}, {}},
        {"nenhuma lista", {}, {}},
    };
    for (const CasoListas& c : casos) {
        SCOPED_TRACE(c.nome);
        Query modelo = consulta(QStringLiteral("SELECT NUMERO FROM KORVA.CLAUSULA_IN "
                                               "WHERE CHAVE = 3 AND NUMERO > :MINIMO "
                                               "ORDER BY NUMERO"));
        modelo.paramByName(QStringLiteral("MINIMO")).setAsFloat(5);
        const std::unique_ptr<ConsultaParalela> paralela =
            ConsultaParalela::inicia(modelo, c.copiadas);
        ASSERT_NE(paralela, nullptr);
        EXPECT_EQ(numeros(paralela->resultado()), c.esperados);
    }
    // The session's own lists are as they were.
    Query propria =
        consulta(QStringLiteral("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3"));
    propria.open();
    EXPECT_EQ(propria.result().recordCount(), 3);
}

TEST_P(ConsultaParalelaTest, ItsFailureComesWithItsResult) {
    const std::unique_ptr<ConsultaParalela> paralela =
        ConsultaParalela::inicia(consulta(QStringLiteral("SELECT X FROM TABELA_QUE_NAO_HA")), {});
    ASSERT_NE(paralela, nullptr);
    EXPECT_THROW(paralela->resultado(), platform::data::DatabaseError);
    // The session that started it goes on.
    Query seguinte = consulta(QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVA_FIS.EMPRESA"));
    seguinte.open();
    EXPECT_EQ(seguinte.result().recordCount(), 1);
}

// Several queries on one second session, in their order: each reads the lists copied for all,
// and each result is its own query's; a failure fails what comes after it, not what came before.
TEST_P(ConsultaParalelaTest, SeveralQueriesGiveEachItsOwnRowsAndAFailureStopsTheRest) {
    EscreveClausulaIn(3, {9, 5, 7});
    EscreveClausulaIn(4, {2, 1});
    Query lista3 = consulta(
        QStringLiteral("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3 ORDER BY NUMERO"));
    Query lista4 = consulta(
        QStringLiteral("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4 ORDER BY NUMERO"));
    Query falha = consulta(QStringLiteral("SELECT X FROM TABELA_QUE_NAO_HA"));
    {
        const std::unique_ptr<ConsultaParalela> paralela =
            ConsultaParalela::inicia({&lista3, &lista4, &lista3}, {3, 4});
        ASSERT_NE(paralela, nullptr);
        EXPECT_EQ(numeros(paralela->resultado(1)), (std::vector<double>{1, 2}));
        EXPECT_EQ(numeros(paralela->resultado(0)), (std::vector<double>{5, 7, 9}));
        EXPECT_EQ(numeros(paralela->resultado(2)), (std::vector<double>{5, 7, 9}));
    }
    {
        const std::unique_ptr<ConsultaParalela> paralela =
            ConsultaParalela::inicia({&lista4, &falha, &lista3}, {3, 4});
        ASSERT_NE(paralela, nullptr);
        EXPECT_EQ(numeros(paralela->resultado(0)), (std::vector<double>{1, 2}));
        EXPECT_THROW(paralela->resultado(1), platform::data::DatabaseError);
        EXPECT_THROW(paralela->resultado(2), platform::data::DatabaseError);
    }
    {
        // Dropped before any result is taken: it waits for its queries and leaves the session
        // that started it usable.
        const std::unique_ptr<ConsultaParalela> paralela =
            ConsultaParalela::inicia({&lista3, &lista4}, {3, 4});
        ASSERT_NE(paralela, nullptr);
    }
    lista4.open();
    EXPECT_EQ(numeros(lista4.result()), (std::vector<double>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Motores, ConsultaParalelaTest,
                         ::testing::ValuesIn(testsupport::allEngines()), testsupport::engineName);

} // namespace
