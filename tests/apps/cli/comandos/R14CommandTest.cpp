// The r14 command over the demo plant: what it writes when the window finds data, and how it
// ends, with the window's own message, when a filter is refused or nothing is found.
#include "CliProcess.h"
#include "PlantaDemo.h"
#include "TempDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::TempDatabase;

class R14Command : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
        db = &plantaDemo();
    }
    static QStringList r14(const QStringList& mais) {
        return QStringList{QStringLiteral("r14"), QStringLiteral("--db"), db->connectionText(),
                           QStringLiteral("--contar")} +
               mais;
    }
    // The demo's last week of loadings, whatever was slaughtered.
    static QStringList semana() {
        return {QStringLiteral("--sem-data-abate"), QStringLiteral("--carregamento-de"),
                QStringLiteral("09/12/2026 00:00:00"), QStringLiteral("--carregamento-ate"),
                QStringLiteral("15/12/2026 23:59:59")};
    }
    static TempDatabase* db;
};

TempDatabase* R14Command::db = nullptr;

TEST_F(R14Command, WritesThePdfAndTheDataSetsWithTheListedColumns) {
    QTemporaryDir pasta;
    const CliRun run = runCli(r14(semana() + QStringList{
                                                 QStringLiteral("--pdf"),
                                                 pasta.filePath(QStringLiteral("r14.pdf")),
                                                 QStringLiteral("--csv"),
                                                 pasta.filePath(QStringLiteral("csv")),
                                             }));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto resumo =
        QRegularExpression(QStringLiteral("R14: (\\d+) quartos, (\\d+) páginas")).match(run.err);
    ASSERT_TRUE(resumo.hasMatch()) << run.err.toStdString();
    EXPECT_GT(resumo.captured(1).toInt(), 0);

    QFile pdf(pasta.filePath(QStringLiteral("r14.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));

    QFile csv(pasta.filePath(QStringLiteral("csv/cds_Relatorio.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = csv.readAll().split('\n');
    EXPECT_TRUE(linhas.first().startsWith(
        "NUMERO_PEDIDO,SEQUENCIAL_PEDIDO,NOTA_SAIDA,GRUPO,DATA_SAIDA,CODIGO_CLIENTE,CLIENTE,"))
        << linhas.first().toStdString();
    EXPECT_TRUE(linhas.first().endsWith("ORDEM,CRONOLOGIA,QUALIDADE,DATA_ABATE"));
    EXPECT_EQ(linhas.size() - 2, resumo.captured(1).toInt()) << "header, rows, final newline";
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("csv/cdsLegenda.csv"))));
}

// Each refusal ends with exit 1 and the message the window would have shown.
TEST_F(R14Command, RefusedFiltersAndNoDataEndWithTheWindowsMessage) {
    struct Caso {
        QStringList argumentos;
        const char* mensagem;
        int status = 1;
    };
    const Caso casos[] = {
        // Nothing found is no failure: a status of its own.
        {{}, "Não foi encontrado dados para a impressão do relatório!", 3},
        // A SIF is a number: an empty one is a wrong command line, before any query.
        {semana() + QStringList{QStringLiteral("--sif"), QString()},
         "Código inválido em --sif: \"\"", 2},
        {{QStringLiteral("--familia"), QStringLiteral("999")},
         "Família de Rendimento não encontrada no Sistema!"},
        {{QStringLiteral("--habilitacao"), QStringLiteral("999")}, "Habilitação não encontrada!"},
        {{QStringLiteral("--pedido"), QStringLiteral("99999999")}, "Pedido não encontrado!"},
        {{QStringLiteral("--abate-de"), QStringLiteral("15/12/2026"), QStringLiteral("--abate-ate"),
          QStringLiteral("10/12/2026")},
         "Data de Abate Final maior do que a Data Abate Inicial !"},
        {{QStringLiteral("--linha"), QStringLiteral("1")}, "Linha de produção 1 não encontrada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        const CliRun run = runCli(r14(c.argumentos));
        EXPECT_EQ(run.exitCode, c.status);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.mensagem))) << run.err.toStdString();
    }
}

} // namespace
