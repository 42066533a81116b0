// A long result kept in a temporary file and read back block by block gives every report and
// the trace exactly the outputs it gives held whole in memory: the same column types (decided
// by every row, not by the first block), the same rows at each block's edge, the same CSVs and
// the same pages.
#include "CliProcess.h"
#include "PlantaRastreio.h"
#include "SaidasComparadas.h"
#include "SharedDatabase.h"
#include "platform/productdb/demo/DemoGenerator.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::TempDatabase;
using testsupport::TestEngine;

using testescli::Execucao;

class LinhasEmArquivo : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
    }

    // The connection a plant user's run takes: on the server, a login with the plant's role.
    static QString conexaoDoUsuario(const TempDatabase& db, const QString& usuario) {
        if (db.engine() == TestEngine::Sqlite) {
            return db.connectionText();
        }
        db.openAnotherSession(usuario);
        return db.connectionText() + QStringLiteral(" user=") + usuario.toLower();
    }

    // Runs each case held in memory and then in blocks of a few rows (an odd number, so that
    // blocks end inside groups and the last one is short), and compares what they wrote.
    static void comparaEmBlocos(const QString& conexao, const QString& comando,
                                const std::vector<Execucao>& execucoes, int linhasPorBloco = 7) {
        for (const Execucao& execucao : execucoes) {
            SCOPED_TRACE(execucao.nome);
            std::map<QString, QByteArray> saidas[2];
            const QString linhas[2] = {QStringLiteral("0"), QString::number(linhasPorBloco)};
            for (int i = 0; i < 2; ++i) {
                QTemporaryDir pasta;
                const CliRun run = runCli(
                    QStringList{comando, QStringLiteral("--db"), conexao,
                                QStringLiteral("--linhas-em-memoria"), linhas[i],
                                QStringLiteral("--csv"), pasta.path(), QStringLiteral("--json"),
                                pasta.filePath(QStringLiteral("paginas.json.saida"))} +
                    execucao.argumentos);
                ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
                saidas[i] = testescli::saidasDaPasta(pasta.path());
            }
            ASSERT_GE(saidas[0].size(), 2u) << "a page model and at least one CSV";
            // Long enough to take several blocks: the case tests the reading back.
            qsizetype maisLongo = 0;
            for (const auto& [nome, conteudo] : saidas[0]) {
                if (nome.endsWith(QStringLiteral(".csv"))) {
                    maisLongo = std::max(maisLongo, conteudo.count('\n'));
                }
            }
            EXPECT_GT(maisLongo, 3 * linhasPorBloco);
            testescli::esperaSaidasIguais(saidas[0], saidas[1]);
        }
    }
};

TEST_P(LinhasEmArquivo, EveryReportGivesReadInBlocksWhatItGivesHeldInMemory) {
    TempDatabase& planta = testsupport::sharedDatabase(
        GetParam(), QStringLiteral("planta-demo"), [](TempDatabase& db) {
            platform::productdb::DemoOptions opcoes;
            opcoes.today = QDate(2026, 12, 15);
            platform::productdb::generateDemoData(db.connection(), opcoes);
        });
    const QString conexao = conexaoDoUsuario(planta, QStringLiteral("korva"));
    comparaEmBlocos(conexao, QStringLiteral("r13"),
                    {{"R13, the slaughter week",
                      {QStringLiteral("--abate-de"), QStringLiteral("10/12/2026"),
                       QStringLiteral("--abate-ate"), QStringLiteral("15/12/2026")}}});
    comparaEmBlocos(conexao, QStringLiteral("r14"),
                    {{"R14, the last week of loadings",
                      {QStringLiteral("--sem-data-abate"), QStringLiteral("--carregamento-de"),
                       QStringLiteral("09/12/2026 00:00:00"), QStringLiteral("--carregamento-ate"),
                       QStringLiteral("15/12/2026 23:59:59")}}});
    comparaEmBlocos(conexao, QStringLiteral("r20"),
                    {{"R20, a day of production by habilitation",
                      {QStringLiteral("--producao-de"), QStringLiteral("14/12/2026"),
                       QStringLiteral("--producao-ate"), QStringLiteral("14/12/2026"),
                       QStringLiteral("--agrupar-habilitacao")}},
                     {"R20, the month",
                      {QStringLiteral("--producao-de"), QStringLiteral("15/11/2026"),
                       QStringLiteral("--producao-ate"), QStringLiteral("15/12/2026")}}});
}

TEST_P(LinhasEmArquivo, TheTraceGivesReadInBlocksWhatItGivesHeldInMemory) {
    TempDatabase planta(GetParam(), TempDatabase::Content::ProductSchema);
    testesrastreio::criaPlantaRastreio(planta);
    comparaEmBlocos(conexaoDoUsuario(planta, QStringLiteral("operador")),
                    QStringLiteral("rastreio"),
                    {{"trace from a production order",
                      {QStringLiteral("--op"), QStringLiteral("700"), QStringLiteral("--producao"),
                       QStringLiteral("11/12/2026")}}},
                    3);
}

INSTANTIATE_TEST_SUITE_P(Engines, LinhasEmArquivo, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
