// The recall trace from the command line, over the trace's own small plant: the start's
// options, exit codes and messages, and the three outputs (the trace as a graph in --json,
// one CSV per section, the PDF).
#include "CliProcess.h"
#include "PlantaNumerosRepetidos.h"
#include "PlantaRastreio.h"
#include "SharedDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RastreioCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
        db = &testsupport::sharedDatabase(testsupport::TestEngine::Sqlite,
                                          QStringLiteral("planta rastreio"),
                                          testesrastreio::criaPlantaRastreio);
    }
    static CliRun rastreio(const QStringList& opcoes) {
        return runCli(QStringList{QStringLiteral("rastreio"), QStringLiteral("--db"),
                                  db->connectionText(), QStringLiteral("--contar")} +
                      opcoes);
    }
    static testsupport::TempDatabase* db;
};

testsupport::TempDatabase* RastreioCommand::db = nullptr;

TEST_F(RastreioCommand, OneStartWithItsPartsOrAWrongCommandLine) {
    const std::pair<QStringList, const char*> casos[] = {
        {{}, "Informe um início, e só um"},
        {{QStringLiteral("--brinco"), QStringLiteral("1"), QStringLiteral("--pedido"),
          QStringLiteral("5001")},
         "Informe um início, e só um"},
        {{QStringLiteral("--op"), QStringLiteral("700")}, "--op e --producao vão juntos"},
        {{QStringLiteral("--abate-sequencia"), QStringLiteral("1")},
         "--abate-sequencia e --abate-data vão juntos"},
        {{QStringLiteral("--nota"), QStringLiteral("12a")}, "--nota"},
    };
    for (const auto& [opcoes, mensagem] : casos) {
        SCOPED_TRACE(opcoes.join(QLatin1Char(' ')).toStdString());
        const CliRun run = rastreio(opcoes);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(mensagem))) << run.err.toStdString();
    }
}

TEST_F(RastreioCommand, AnUnknownOrAmbiguousStartEndsWithItsMessage) {
    const std::pair<QStringList, std::vector<const char*>> casos[] = {
        {{QStringLiteral("--brinco"), QStringLiteral("99999999")},
         {"Nenhum animal com o brinco ou número 99999999."}},
        {{QStringLiteral("--op"), QStringLiteral("700"), QStringLiteral("--producao"),
          QStringLiteral("12/12/2026")},
         {"Nenhum lote de produção da O.P. 700 em 12/12/2026."}},
        {{QStringLiteral("--brinco"), QStringLiteral("11111111")},
         {"corresponde a 2 registros", "empresa 2, abate 10/12/2026",
          "Informe também a data do abate ou a empresa."}},
        {{QStringLiteral("--lote"), QStringLiteral("2543/10/12/2026")},
         {"Código de rastreabilidade inválido"}},
    };
    for (const auto& [opcoes, trechos] : casos) {
        SCOPED_TRACE(opcoes.join(QLatin1Char(' ')).toStdString());
        const CliRun run = rastreio(opcoes);
        EXPECT_EQ(run.exitCode, 1);
        for (const char* trecho : trechos) {
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(trecho))) << run.err.toStdString();
        }
    }
}

TEST_F(RastreioCommand, WritesTheGraphTheSectionsAndThePdf) {
    QTemporaryDir pasta;
    const QString json = pasta.filePath(QStringLiteral("rastreio.json"));
    const QString pdf = pasta.filePath(QStringLiteral("rastreio.pdf"));
    const QString csv = pasta.filePath(QStringLiteral("csv"));
    const CliRun run = rastreio({QStringLiteral("--brinco"), QStringLiteral("11111111"),
                                 QStringLiteral("--empresa"), QStringLiteral("1"),
                                 QStringLiteral("--json"), json, QStringLiteral("--pdf"), pdf,
                                 QStringLiteral("--csv"), csv});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Rastreio: 1 animal suspeito, 2 clientes")))
        << run.err.toStdString();

    QFile arquivo(json);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QJsonObject documento = QJsonDocument::fromJson(arquivo.readAll()).object();
    const QJsonObject trace = documento.value(QStringLiteral("trace")).toObject();
    EXPECT_GE(documento.value(QStringLiteral("pages")).toArray().size(), 2);
    QStringList naoSeguidos;
    for (const QJsonValue& no : trace.value(QStringLiteral("nodes")).toArray()) {
        if (!no.toObject().value(QStringLiteral("followed")).toBool()) {
            naoSeguidos << no.toObject().value(QStringLiteral("id")).toString();
        }
    }
    naoSeguidos.sort();
    EXPECT_EQ(naoSeguidos, (QStringList{QStringLiteral("animal:2"), QStringLiteral("animal:3"),
                                        QStringLiteral("parceiro:1")}));
    bool arestaDoQuarto = false;
    for (const QJsonValue& aresta : trace.value(QStringLiteral("edges")).toArray()) {
        const QJsonObject a = aresta.toObject();
        arestaDoQuarto |= a.value(QStringLiteral("from")).toString() == QLatin1String("quarto:102") &&
                          a.value(QStringLiteral("to")).toString() == QLatin1String("pedido:801") &&
                          a.value(QStringLiteral("kg")).toDouble() == 49.9;
    }
    EXPECT_TRUE(arestaDoQuarto);

    for (const char* secao : {"cds_Clientes", "cds_Expedicoes", "cds_LotesProduto",
                              "cds_LotesProducao", "cds_Quartos", "cds_Animais",
                              "cds_Recolhimento", "cds_EmEstoque", "cds_Balanco"}) {
        EXPECT_TRUE(QFile::exists(QDir(csv).filePath(QString::fromLatin1(secao) + ".csv")))
            << secao;
    }
    QFile clientes(QDir(csv).filePath(QStringLiteral("cds_Clientes.csv")));
    ASSERT_TRUE(clientes.open(QIODevice::ReadOnly));
    EXPECT_TRUE(clientes.readAll().contains("118001/1 (cancelada)"));
    QFile relatorio(pdf);
    ASSERT_TRUE(relatorio.open(QIODevice::ReadOnly));
    EXPECT_TRUE(relatorio.read(5) == "%PDF-");
}

// Numbers a plant uses again: the slaughter date given picks the animal from the command line
// as from the screen (the date reaches the start, not only the date field).
TEST_F(RastreioCommand, TheSlaughterDateNarrowsANumberUsedAgain) {
    testsupport::TempDatabase& repetidos = testsupport::sharedDatabase(
        testsupport::TestEngine::Sqlite, QStringLiteral("planta números repetidos"),
        testesrastreio::criaPlantaNumerosRepetidos);
    const QStringList casos[] = {
        {QStringLiteral("--brinco"), QStringLiteral("11111111"), QStringLiteral("--abate-data"),
         QStringLiteral("11/12/2026")},
        {QStringLiteral("--brinco"), QStringLiteral("105000000000002"), QStringLiteral("--abate-data"),
         QStringLiteral("11/12/2026")},
        {QStringLiteral("--abate-sequencia"), QStringLiteral("2"), QStringLiteral("--abate-data"),
         QStringLiteral("11/12/2026")},
    };
    for (const QStringList& opcoes : casos) {
        SCOPED_TRACE(opcoes.join(QLatin1Char(' ')).toStdString());
        const CliRun run = runCli(QStringList{QStringLiteral("rastreio"), QStringLiteral("--db"),
                                              repetidos.connectionText(), QStringLiteral("--contar")} +
                                  opcoes);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Rastreio: 1 animal suspeito")))
            << run.err.toStdString();
    }
}

// --epcis: the trace as EPCIS events beside the other outputs, and all or none with them.
TEST_F(RastreioCommand, WritesTheEpcisDocumentWithTheOtherOutputsOrNone) {
    QTemporaryDir pasta;
    const QString epcis = pasta.filePath(QStringLiteral("rastreio.jsonld"));
    const QString csv = pasta.filePath(QStringLiteral("csv"));
    const CliRun run = rastreio({QStringLiteral("--op"), QStringLiteral("700"),
                                 QStringLiteral("--producao"), QStringLiteral("11/12/2026"),
                                 QStringLiteral("--epcis"), epcis, QStringLiteral("--csv"), csv});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile arquivo(epcis);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QJsonObject documento = QJsonDocument::fromJson(arquivo.readAll()).object();
    EXPECT_EQ(documento.value(QStringLiteral("type")).toString(), QStringLiteral("EPCISDocument"));
    int desossas = 0;
    for (const QJsonValue& e :
         documento[QStringLiteral("epcisBody")][QStringLiteral("eventList")].toArray()) {
        desossas += e[QStringLiteral("transformationID")].toString() ==
                    QLatin1String("urn:korva:rastreio:lote_producao:700@2026-12-11");
    }
    EXPECT_EQ(desossas, 1);
    // The sections' CSV: dates in ISO, kilos at their scale.
    QFile animais(QDir(csv).filePath(QStringLiteral("cds_Animais.csv")));
    ASSERT_TRUE(animais.open(QIODevice::ReadOnly));
    const QByteArray linhas = animais.readAll();
    EXPECT_TRUE(linhas.contains("Suspeito,Empresa 1,2026-12-10,1,11111111,")) << linhas.constData();
    EXPECT_TRUE(linhas.contains(",251.000,")) << linhas.constData();

    // A place that cannot take the document: the run refuses before any work, and the PDF
    // already there stays as it was.
    const QString pdf = pasta.filePath(QStringLiteral("anterior.pdf"));
    {
        QFile anterior(pdf);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("anterior");
    }
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("pasta.jsonld")));
    const CliRun recusada =
        rastreio({QStringLiteral("--op"), QStringLiteral("700"), QStringLiteral("--producao"),
                  QStringLiteral("11/12/2026"), QStringLiteral("--pdf"), pdf, QStringLiteral("--epcis"),
                  pasta.filePath(QStringLiteral("pasta.jsonld"))});
    EXPECT_EQ(recusada.exitCode, 1) << recusada.err.toStdString();
    EXPECT_TRUE(recusada.err.contains(QStringLiteral("pasta.jsonld"))) << recusada.err.toStdString();
    QFile anterior(pdf);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), QByteArray("anterior"));
}

// The EPCIS document alone is an output: the run is not refused as writing nothing.
TEST_F(RastreioCommand, TheEpcisDocumentAloneIsAnOutput) {
    QTemporaryDir pasta;
    const QString epcis = pasta.filePath(QStringLiteral("so.jsonld"));
    // Without --contar: the document is the only thing the run writes.
    const CliRun run = runCli({QStringLiteral("rastreio"), QStringLiteral("--db"), db->connectionText(),
                               QStringLiteral("--op"), QStringLiteral("700"), QStringLiteral("--producao"),
                               QStringLiteral("11/12/2026"), QStringLiteral("--epcis"), epcis});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(epcis).isFile());
}

// --recolhido closes, at its client, what it names; what the trace did not ship, or what is not
// a number, fails with its message and writes nothing.
TEST_F(RastreioCommand, RecoveredLotsCloseWhatTheyNameOrFailSaying) {
    QTemporaryDir pasta;
    const QString csv = pasta.filePath(QStringLiteral("csv"));
    const CliRun run = rastreio({QStringLiteral("--op"), QStringLiteral("700"), QStringLiteral("--producao"),
                                 QStringLiteral("11/12/2026"), QStringLiteral("--recolhido"),
                                 QStringLiteral("9602"), QStringLiteral("--csv"), csv});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile recolhimento(QDir(csv).filePath(QStringLiteral("cds_Recolhimento.csv")));
    ASSERT_TRUE(recolhimento.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = recolhimento.readAll().split('\n');
    ASSERT_GE(linhas.size(), 3);
    // CLIENTE, CAIXAS_EXPEDIDAS, PESO_EXPEDIDO, NOTAS, CAIXAS_RECOLHIDAS, PESO_RECOLHIDO,
    // CAIXAS_EM_ABERTO, PESO_EM_ABERTO, NOTAS_EM_ABERTO
    const QList<QByteArray> campos = linhas[2].trimmed().split(',');
    ASSERT_GE(campos.size(), 8) << linhas[2].toStdString();
    EXPECT_EQ(campos[0], "502 - MERCADO SUL");
    EXPECT_EQ(campos[4].toDouble(), 1);
    EXPECT_EQ(campos[6].toDouble(), 0);
    EXPECT_EQ(campos[7].toDouble(), 0);
    const std::pair<const char*, const char*> recusados[] = {
        {"9999", "Recolhido que o rastreio não expediu: 9999."},
        {"9602,abc", "Lote recolhido inválido: \"abc\""}};
    for (const auto& [recolhido, mensagem] : recusados) {
        QTemporaryDir outra;
        const QString pdf = outra.filePath(QStringLiteral("r.pdf"));
        const CliRun recusado = rastreio({QStringLiteral("--op"), QStringLiteral("700"), QStringLiteral("--producao"),
                                          QStringLiteral("11/12/2026"), QStringLiteral("--recolhido"),
                                          QString::fromUtf8(recolhido), QStringLiteral("--pdf"), pdf});
        EXPECT_EQ(recusado.exitCode, 1) << recolhido;
        EXPECT_TRUE(recusado.err.contains(QString::fromUtf8(mensagem))) << recusado.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

} // namespace
