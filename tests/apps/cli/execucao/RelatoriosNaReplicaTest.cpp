// Every report and the recall trace on a read-only hot standby (the test cluster's streaming
// replica) give the same outputs as on its primary: the key lists they fill are the session's,
// nothing a run does writes to the server.
#include "CliProcess.h"
#include "PlantaRastreio.h"
#include "SaidasComparadas.h"
#include "TempDatabase.h"
#include "platform/productdb/demo/DemoGenerator.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::TempDatabase;
using testsupport::TestEngine;

using testescli::Execucao;

// Runs each command on the primary and on the replica and compares what they wrote.
void comparaNaReplica(const TempDatabase& servidor, const QString& login,
                      const std::vector<std::pair<QString, Execucao>>& execucoes) {
    const QString replica = servidor.replicaConnectionText();
    ASSERT_FALSE(replica.isEmpty());
    {
        platform::data::Connection somenteLeitura;
        somenteLeitura.setDatabase(replica);
        somenteLeitura.open();
        platform::data::Query consulta(&somenteLeitura);
        consulta.setSql(QStringLiteral("SELECT CASE WHEN pg_is_in_recovery() THEN 1 ELSE 0 END"));
        consulta.open();
        ASSERT_EQ(consulta.result().value(0, 0).toInt64(), 1) << "a replica, read-only";
    }
    const QString usuario = QStringLiteral(" user=") + login;
    for (const auto& [comando, execucao] : execucoes) {
        SCOPED_TRACE(execucao.nome);
        std::map<QString, QByteArray> porServidor[2];
        const QString conexoes[2] = {servidor.connectionText() + usuario, replica + usuario};
        for (int i = 0; i < 2; ++i) {
            QTemporaryDir pasta;
            const CliRun run = runCli(
                QStringList{comando, QStringLiteral("--db"), conexoes[i], QStringLiteral("--csv"),
                            pasta.path(), QStringLiteral("--json"),
                            pasta.filePath(QStringLiteral("paginas.json.saida"))} +
                execucao.argumentos);
            ASSERT_EQ(run.exitCode, 0) << (i == 0 ? "primary: " : "replica: ")
                                       << run.err.toStdString();
            porServidor[i] = testescli::saidasDaPasta(pasta.path());
        }
        ASSERT_GE(porServidor[0].size(), 2u) << "a page model and at least one CSV";
        EXPECT_GT(porServidor[0].begin()->second.count('\n'), 1);
        testescli::esperaSaidasIguais(porServidor[0], porServidor[1]);
    }
}

TEST(RelatoriosNaReplica, EveryReportGivesOnTheStandbyWhatItGivesOnThePrimary) {
    KORVA_REQUIRE_ENGINE(TestEngine::Postgres);
    if (testsupport::postgresReplicaConninfo().isEmpty()) {
        GTEST_SKIP() << "sem réplica: rode scripts/test, que a inicia ao lado do servidor";
    }
    qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
    TempDatabase servidor(TestEngine::Postgres, TempDatabase::Content::ProductSchema);
    platform::productdb::DemoOptions opcoes;
    opcoes.today = QDate(2026, 12, 15);
    platform::productdb::generateDemoData(servidor.connection(), opcoes);
    servidor.openAnotherSession(QStringLiteral("korva"));
    comparaNaReplica(
        servidor, QStringLiteral("korva"),
        {{QStringLiteral("r13"),
          {"R13, the slaughter week",
           {QStringLiteral("--abate-de"), QStringLiteral("10/12/2026"), QStringLiteral("--abate-ate"),
            QStringLiteral("15/12/2026")}}},
         {QStringLiteral("r14"),
          {"R14, the last week of loadings",
           {QStringLiteral("--sem-data-abate"), QStringLiteral("--carregamento-de"),
            QStringLiteral("09/12/2026 00:00:00"), QStringLiteral("--carregamento-ate"),
            QStringLiteral("15/12/2026 23:59:59")}}},
         {QStringLiteral("r20"),
          {"R20, a day of production by habilitation",
           {QStringLiteral("--producao-de"), QStringLiteral("14/12/2026"),
            QStringLiteral("--producao-ate"), QStringLiteral("14/12/2026"),
            QStringLiteral("--agrupar-habilitacao")}}},
         {QStringLiteral("r20"),
          {"R20, the month", {QStringLiteral("--producao-de"), QStringLiteral("15/11/2026"),
                              QStringLiteral("--producao-ate"), QStringLiteral("15/12/2026")}}}});
}

TEST(RelatoriosNaReplica, TheTraceGivesOnTheStandbyWhatItGivesOnThePrimary) {
    KORVA_REQUIRE_ENGINE(TestEngine::Postgres);
    if (testsupport::postgresReplicaConninfo().isEmpty()) {
        GTEST_SKIP() << "sem réplica: rode scripts/test, que a inicia ao lado do servidor";
    }
    qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
    TempDatabase servidor(TestEngine::Postgres, TempDatabase::Content::ProductSchema);
    testesrastreio::criaPlantaRastreio(servidor);
    servidor.openAnotherSession(QStringLiteral("operador"));
    comparaNaReplica(servidor, QStringLiteral("operador"),
                     {{QStringLiteral("rastreio"),
                       {"trace from an ear tag",
                        {QStringLiteral("--brinco"), QStringLiteral("11111111"),
                         QStringLiteral("--empresa"), QStringLiteral("1")}}},
                      {QStringLiteral("rastreio"),
                       {"trace from a production order",
                        {QStringLiteral("--op"), QStringLiteral("700"), QStringLiteral("--producao"),
                         QStringLiteral("11/12/2026")}}}});
}

} // namespace
