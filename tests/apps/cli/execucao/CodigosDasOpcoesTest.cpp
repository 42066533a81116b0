// The report commands take a code only as a whole number: anything else (a letter, nothing, a
// fraction, "nan", a list entry that is no number) ends the run with exit 2 and a message that
// names the option and the value, before the window sees it; nothing is rounded or read as 0.
// And --timing prints the steps the report has, in Portuguese.
#include "CliProcess.h"
#include "PlantaDemo.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iterator>

namespace {

class CodigosDasOpcoes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
        db = &plantaDemo();
    }
    // A command over the demo plant, on a day it has data for.
    static QStringList comando(const char* nome, const QStringList& mais) {
        QStringList argumentos{QString::fromLatin1(nome), QStringLiteral("--db"),
                               db->connectionText()};
        if (argumentos.first() == QLatin1String("r20")) {
            argumentos << QStringLiteral("--producao-de") << QStringLiteral("14/12/2026")
                       << QStringLiteral("--producao-ate") << QStringLiteral("14/12/2026");
        } else {
            argumentos << QStringLiteral("--sem-data-abate");
        }
        return argumentos + mais;
    }
    static testsupport::TempDatabase* db;
};

testsupport::TempDatabase* CodigosDasOpcoes::db = nullptr;

TEST_F(CodigosDasOpcoes, ACodeThatIsNoWholeNumberIsRefusedAsAWrongCommandLine) {
    struct Caso {
        const char* comando;
        const char* opcao;
        const char* valor;
    };
    const Caso casos[] = {
        // Read as 0 (every line) or rounded before.
        {"r20", "linha", "abc"},
        {"r20", "linha", ""},
        {"r20", "linha", "1.5"},
        {"r20", "produto", "2001.5"},
        {"r20", "produto", "2001,5"},
        {"r20", "produto", "1e3"},
        {"r20", "ops", "100,x"},
        {"r20", "ops", "100,,101"},
        {"r14", "romaneio", "0.5"},
        {"r14", "linha", "abc"},
        // Refused without a word before.
        {"r14", "familia", "10.5"},
        {"r14", "pedido", "169.5"},
        {"r14", "habilitacao", "4.5"},
        {"r13", "habilitacao", "0.5"},
        // Refused with exit 1 before, as if the window had refused them.
        {"r13", "linha", "abc"},
        {"r13", "familia", "nan"},
        {"r13", "habilitacao", "inf"},
        {"r13", "ops", "12,x"},
        {"r13", "familia", " 7"},
        {"r14", "pedido", "99999999999999999999"},
        {"r13", "empresa", "abc"},
        {"r14", "empresa", "1.5"},
        {"r20", "empresa", "0"},
    };
    for (const Caso& caso : casos) {
        const QString opcao = QStringLiteral("--") + QString::fromLatin1(caso.opcao);
        const QString valor = QString::fromLatin1(caso.valor);
        SCOPED_TRACE(std::string(caso.comando) + " " + opcao.toStdString() + " \"" + caso.valor +
                     "\"");
        const CliRun run = runCli(comando(caso.comando, {opcao, valor}));
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(opcao + QStringLiteral(": \"") + valor + QLatin1Char('"')))
            << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("páginas"))) << "no report was made";
        EXPECT_TRUE(run.out.isEmpty());
    }
    // Every code is checked before the window sees any: an unknown family, which the window
    // would refuse first, does not hide the order that is no number.
    const CliRun ambos = runCli(comando("r14", {QStringLiteral("--familia"), QStringLiteral("999"),
                                                QStringLiteral("--pedido"), QStringLiteral("x")}));
    EXPECT_EQ(ambos.exitCode, 2) << ambos.err.toStdString();
    EXPECT_TRUE(ambos.err.contains(QStringLiteral("--pedido: \"x\""))) << ambos.err.toStdString();
    EXPECT_FALSE(ambos.err.contains(QStringLiteral("Família"))) << ambos.err.toStdString();
}

// A whole number goes on to the window as it was typed, whatever its sign or leading zeros.
TEST_F(CodigosDasOpcoes, AWholeNumberReachesTheWindowUnchanged) {
    struct Caso {
        const char* comando;
        QStringList opcoes;
        int saida;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"r20", {QStringLiteral("--produto"), QStringLiteral("-5")}, 0, "Produto: -5"},
        {"r20",
         {QStringLiteral("--linha"), QStringLiteral("0099")},
         1,
         "Linha de produção 0099 não encontrada"},
        {"r14",
         {QStringLiteral("--familia"), QStringLiteral("999")},
         1,
         "Família de Rendimento não encontrada no Sistema!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.comando) + " " +
                     caso.opcoes.join(QLatin1Char(' ')).toStdString());
        QTemporaryDir pasta;
        const CliRun run =
            runCli(comando(caso.comando, caso.opcoes + QStringList{
                                                           QStringLiteral("--json"),
                                                           pasta.filePath(QStringLiteral("p.json")),
                                                       }));
        EXPECT_EQ(run.exitCode, caso.saida) << run.err.toStdString();
        if (caso.saida == 0) {
            QFile json(pasta.filePath(QStringLiteral("p.json")));
            ASSERT_TRUE(json.open(QIODevice::ReadOnly));
            EXPECT_TRUE(
                QString::fromUtf8(json.readAll()).contains(QString::fromUtf8(caso.mensagem)));
        } else {
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(caso.mensagem)))
                << run.err.toStdString();
        }
    }
}

// --timing names only the steps the report has (R20 has no legend; a quarters map without its
// legend box reads none) and counts in Portuguese.
TEST_F(CodigosDasOpcoes, TimingPrintsTheReportsOwnStepsAndPortuguesePlurals) {
    const QString semLegenda =
        QStringLiteral("tempo: consulta \\d+ ms, leiaute \\d+ ms, saída \\d+ ms; ");
    const QString comLegenda = QStringLiteral(
        "tempo: consulta \\d+ ms, legenda \\d+ ms, leiaute \\d+ ms, saída \\d+ ms; ");
    const QString umRomaneio[] = {QStringLiteral("--sem-data-carregamento"),
                                  QStringLiteral("--romaneio"), QStringLiteral("1")};
    struct Caso {
        const char* nome;
        QStringList argumentos;
        QString resumo; // the summary line's end and the timing line, as patterns
        QString tempo;
    };
    const Caso casos[] = {
        {"r20 of a day", comando("r20", {QStringLiteral("--timing")}),
         QStringLiteral("linhas de produção em \\d+ ordens, \\d+ páginas\n"),
         semLegenda + QStringLiteral("\\d+ páginas; memória de pico")},
        {"r14 of one quarter",
         comando("r14", QStringList(std::begin(umRomaneio), std::end(umRomaneio)) +
                            QStringList{QStringLiteral("--timing")}),
         QStringLiteral("R14: 1 quarto, 1 página\n"),
         comLegenda + QStringLiteral("1 página; memória de pico")},
        {"r14 without its legend",
         comando("r14",
                 QStringList(std::begin(umRomaneio), std::end(umRomaneio)) +
                     QStringList{QStringLiteral("--timing"), QStringLiteral("--sem-legenda")}),
         QStringLiteral("R14: 1 quarto, 1 página\n"),
         semLegenda + QStringLiteral("1 página; memória de pico")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const CliRun run = runCli(caso.argumentos);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QRegularExpression(caso.resumo))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QRegularExpression(caso.tempo))) << run.err.toStdString();
    }
}

} // namespace
