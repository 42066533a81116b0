// Every report's PDF as other programs read it: qpdf finds nothing to fix and poppler reads and
// draws it without a warning; and a report whose header outgrows the page still prints every
// row where a reader finds it.
#include "CliProcess.h"
#include "PlantaDemo.h"
#include "PlantaRastreio.h"
#include "SharedDatabase.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Saida {
    int codigo = -1;
    QString out;
    QString err;
};

Saida roda(const QString& programa, const QStringList& argumentos) {
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(300000)) {
        return {};
    }
    return {processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()),
            QString::fromUtf8(processo.readAllStandardError())};
}

// qpdf --check with nothing to say beyond its verdict, pdftotext and pdftoppm silent on
// standard error. Gives the text.
QString textoDeUmPdfBemFormado(const QString& pdf, const QTemporaryDir& pasta) {
    const Saida qpdf = roda(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(qpdf.codigo, 0) << "qpdf --check (o pacote qpdf): " << qpdf.out.toStdString()
                              << qpdf.err.toStdString();
    EXPECT_FALSE(qpdf.out.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive) ||
                 qpdf.err.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive))
        << qpdf.out.toStdString() << qpdf.err.toStdString();
    EXPECT_TRUE(qpdf.out.contains(QStringLiteral("No syntax or stream encoding errors")))
        << qpdf.out.toStdString();
    const Saida texto = roda(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_EQ(texto.codigo, 0);
    EXPECT_TRUE(texto.err.isEmpty()) << "pdftotext: " << texto.err.toStdString();
    const Saida imagem =
        roda(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"),
                                          QStringLiteral("-png"), pdf,
                                          pasta.filePath(QStringLiteral("pagina"))});
    EXPECT_EQ(imagem.codigo, 0);
    EXPECT_TRUE(imagem.err.isEmpty()) << "pdftoppm: " << imagem.err.toStdString();
    return texto.out;
}

class PdfsDosRelatorios : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
        demo = &plantaDemo();
        rastreio = &testsupport::sharedDatabase(testsupport::TestEngine::Sqlite,
                                                QStringLiteral("planta rastreio"),
                                                testesrastreio::criaPlantaRastreio);
    }
    static testsupport::TempDatabase* demo;
    static testsupport::TempDatabase* rastreio;
};

testsupport::TempDatabase* PdfsDosRelatorios::demo = nullptr;
testsupport::TempDatabase* PdfsDosRelatorios::rastreio = nullptr;

TEST_F(PdfsDosRelatorios, EveryReportsPdfPassesQpdfAndPopplerWithoutAWarning) {
    struct Caso {
        const char* nome;
        bool doRastreio;
        QStringList opcoes;
        const char* textoEsperado;
    };
    const Caso casos[] = {
        {"R13", false,
         {QStringLiteral("r13"), QStringLiteral("--abate-de"), QStringLiteral("10/12/2026"),
          QStringLiteral("--abate-ate"), QStringLiteral("15/12/2026")},
         "Mapeamento de Quartos Desossados"},
        {"R14", false,
         {QStringLiteral("r14"), QStringLiteral("--sem-data-abate"),
          QStringLiteral("--carregamento-de"), QStringLiteral("09/12/2026 00:00:00"),
          QStringLiteral("--carregamento-ate"), QStringLiteral("15/12/2026 23:59:59")},
         "Mapeamento Expedição Quartos"},
        {"R20", false,
         {QStringLiteral("r20"), QStringLiteral("--producao-de"), QStringLiteral("14/12/2026"),
          QStringLiteral("--producao-ate"), QStringLiteral("14/12/2026")},
         "R20"},
        {"rastreio, with the flow's arrows", true,
         {QStringLiteral("rastreio"), QStringLiteral("--brinco"), QStringLiteral("11111111"),
          QStringLiteral("--empresa"), QStringLiteral("1")},
         "Fluxo do rastreio"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
        QStringList argumentos = c.opcoes;
        argumentos.insert(1, QStringLiteral("--db"));
        argumentos.insert(2, (c.doRastreio ? rastreio : demo)->connectionText());
        argumentos << QStringLiteral("--pdf") << pdf;
        const CliRun run = runCli(argumentos);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString texto = textoDeUmPdfBemFormado(pdf, pasta);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.textoEsperado))) << texto.left(400).toStdString();
    }
}

// R13 with thousands of orders in its header: the header's list goes on over the first pages,
// every quarter's row follows where pdftotext finds it, and the run succeeds.
TEST_F(PdfsDosRelatorios, AHeaderListingThousandsOfOrdersLeavesEveryRowOnThePage) {
    QStringList ordens;
    for (int n = 1; n <= 3500; ++n) {
        ordens << QString::number(n);
    }
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r13.pdf"));
    const QString csv = pasta.filePath(QStringLiteral("csv"));
    const CliRun run = runCli({QStringLiteral("r13"), QStringLiteral("--db"), demo->connectionText(),
                               QStringLiteral("--sem-data-abate"), QStringLiteral("--ops"),
                               ordens.join(QLatin1Char(',')), QStringLiteral("--pdf"), pdf,
                               QStringLiteral("--csv"), csv});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString texto = textoDeUmPdfBemFormado(pdf, pasta);
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("3497, 3498, 3499, 3500")))
        << "the header's whole list";

    QFile dados(csv + QStringLiteral("/cds_Relatorio.csv"));
    ASSERT_TRUE(dados.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(dados.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(linhas.size(), 100);
    const qsizetype coluna = linhas.front().split(QLatin1Char(',')).indexOf(QStringLiteral("NUMERO_DIA"));
    ASSERT_GE(coluna, 0) << linhas.front().toStdString();
    QSet<QString> faltam;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString numero = linhas[i].split(QLatin1Char(',')).value(coluna);
        if (!numero.isEmpty() && !texto.contains(numero)) {
            faltam.insert(numero);
        }
    }
    EXPECT_TRUE(faltam.isEmpty()) << faltam.size() << " animals missing from the PDF's text, e.g. "
                                  << (faltam.isEmpty() ? "" : faltam.begin()->toStdString());
}

} // namespace
