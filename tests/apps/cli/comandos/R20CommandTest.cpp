#include "CliProcess.h"
#include "PdfTools.h"
#include "PlantaDemo.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class R20Command : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
        db = &plantaDemo();
    }
    static QStringList r20(const QStringList& mais) {
        return QStringList{QStringLiteral("r20"),        QStringLiteral("--db"),
                           db->connectionText(),         QStringLiteral("--producao-de"),
                           QStringLiteral("14/12/2026"), QStringLiteral("--producao-ate"),
                           QStringLiteral("14/12/2026")} +
               mais;
    }
    // The first column of each data line of a CSV file.
    static QSet<QString> primeiraColuna(const QString& arquivo) {
        QFile csv(arquivo);
        EXPECT_TRUE(csv.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        QSet<QString> valores;
        const QList<QByteArray> linhas = csv.readAll().split('\n');
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            if (!linhas[i].trimmed().isEmpty()) {
                valores.insert(QString::fromUtf8(linhas[i].split(',').first()));
            }
        }
        return valores;
    }
    static testsupport::TempDatabase* db;
};

testsupport::TempDatabase* R20Command::db = nullptr;

// A page per order, and the inputs of every order printed in one file per list, each row with
// its order's key.
TEST_F(R20Command, OnePagePerOrderAndTheInputsOfEveryOrderInOneFile) {
    for (const bool agrupar : {false, true}) {
        SCOPED_TRACE(agrupar ? "agrupadas" : "por entrada");
        QTemporaryDir pasta;
        QStringList opcoes{QStringLiteral("--pdf"), pasta.filePath(QStringLiteral("r20.pdf")),
                           QStringLiteral("--csv"), pasta.filePath(QStringLiteral("csv"))};
        if (agrupar) {
            opcoes << QStringLiteral("--agrupar-habilitacao");
        }
        const CliRun run = runCli(r20(opcoes));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const auto resumo =
            QRegularExpression(
                QStringLiteral("R20: (\\d+) linhas de produção em (\\d+) ordens, (\\d+) páginas"))
                .match(run.err);
        ASSERT_TRUE(resumo.hasMatch()) << run.err.toStdString();
        const int ordens = resumo.captured(2).toInt();
        EXPECT_GE(ordens, 2);
        EXPECT_EQ(resumo.captured(3).toInt(), ordens);
        const QString lista = agrupar ? QStringLiteral("csv/cds_RelEntrTotalPorHabilit.csv")
                                      : QStringLiteral("csv/cds_RelEntradas.csv");
        const QSet<QString> comEntradas = primeiraColuna(pasta.filePath(lista));
        EXPECT_GE(comEntradas.size(), 2);
        EXPECT_LE(comEntradas.size(), ordens);
        EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("csv/cds_Relatorio.csv"))));
    }
}

TEST_F(R20Command, RefusesAnUnknownPieceTypeAndLine) {
    const std::pair<QStringList, const char*> casos[] = {
        {{QStringLiteral("--tipos"), QStringLiteral("traseiro,lombo")}, "Tipo de peça inválido"},
        {{QStringLiteral("--linha"), QStringLiteral("99")}, "Linha de produção 99 não encontrada"},
    };
    for (const auto& [opcoes, mensagem] : casos) {
        const CliRun run = runCli(r20(opcoes));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(mensagem))) << run.err.toStdString();
    }
}

// Filters and the observation print however long they are: each case's text reaches the PDF
// as one run past the 64 KB that the PDF library takes in one operation. What stands inside
// the page reads back from the file.
TEST_F(R20Command, TextsPastSixtyFourKilobytesPrint) {
    QStringList destinos;
    for (int i = 0; i < 10000; ++i) {
        destinos << QStringLiteral("D%1").arg(i, 4, 10, QLatin1Char('0'));
    }
    const QString palavra(70000, QLatin1Char('x'));
    const std::pair<QStringList, QString> casos[] = {
        {{QStringLiteral("--destinos"), destinos.join(QLatin1Char(','))},
         QStringLiteral("Destino: D0000, D0001, D0002")},
        {{QStringLiteral("--observacao"), palavra},
         QStringLiteral("Observação\n") + palavra.left(100)},
    };
    for (const auto& [opcoes, esperado] : casos) {
        SCOPED_TRACE(opcoes.first().toStdString());
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("r20.pdf"));
        const CliRun run = runCli(r20(opcoes + QStringList{QStringLiteral("--pdf"), pdf}));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        if (run.exitCode != 0) {
            continue;
        }
        const auto texto = pdftools::runTool(QStringLiteral("pdftotext"),
                                             {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        REQUIRE_TOOL(texto, "pdftotext");
        EXPECT_TRUE(texto->output.contains(esperado)) << texto->output.left(2000).toStdString();
    }
}

} // namespace
