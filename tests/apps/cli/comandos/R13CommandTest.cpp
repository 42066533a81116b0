#include "CliProcess.h"
#include "PlantaDemo.h"
#include "TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

namespace {

using testsupport::TempDatabase;
using testsupport::TestEngine;

// The demo plant on the embedded engine, and the run's common options.
class R13Command : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
        db = &plantaDemo();
    }
    // The week's slaughter dates unless the case gives its own (an option given twice is
    // refused).
    static QStringList r13(const QStringList& mais) {
        QStringList argumentos{QStringLiteral("r13"), QStringLiteral("--db"), db->connectionText(),
                               QStringLiteral("--contar")};
        for (const auto& [opcao, valor] :
             {std::pair{QStringLiteral("--abate-de"), QStringLiteral("10/12/2026")},
              std::pair{QStringLiteral("--abate-ate"), QStringLiteral("15/12/2026")}}) {
            if (!mais.contains(opcao)) {
                argumentos << opcao << valor;
            }
        }
        return argumentos + mais;
    }
    static TempDatabase* db;
};

TempDatabase* R13Command::db = nullptr;

TEST_F(R13Command, WritesThePdfThePageModelAndTheDataSetsItOpened) {
    QTemporaryDir pasta;
    const CliRun run =
        runCli(r13({QStringLiteral("--pdf"), pasta.filePath(QStringLiteral("r13.pdf")),
                    QStringLiteral("--json"), pasta.filePath(QStringLiteral("r13.json")),
                    QStringLiteral("--csv"), pasta.filePath(QStringLiteral("csv")),
                    QStringLiteral("--timing")}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto resumo =
        QRegularExpression(QStringLiteral("R13: (\\d+) quartos, (\\d+) páginas")).match(run.err);
    ASSERT_TRUE(resumo.hasMatch()) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("memória de pico")));

    QFile pdf(pasta.filePath(QStringLiteral("r13.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf.fileName()});
    ASSERT_TRUE(pdfinfo.waitForFinished()) << "pdfinfo (poppler-utils) is needed";
    EXPECT_TRUE(QString::fromUtf8(pdfinfo.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("(?m)^Title:\\s+Report$"))))
        << "the document name is the PDF's title";

    QFile csv(pasta.filePath(QStringLiteral("csv/cds_Relatorio.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = csv.readAll().split('\n');
    EXPECT_EQ(linhas.size() - 2, resumo.captured(1).toInt()) << "header, rows, final newline";
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("csv/cdsLegenda.csv"))));

    QFile json(pasta.filePath(QStringLiteral("r13.json")));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QJsonDocument modelo = QJsonDocument::fromJson(json.readAll());
    ASSERT_TRUE(modelo.isObject());
    const QString textoDoModelo = QString::fromUtf8(modelo.toJson());
    EXPECT_TRUE(textoDoModelo.contains(QStringLiteral("Mapeamento de Quartos Desossados")));

    // Both say the report's page count on every page, written as they are laid out.
    const QString total = resumo.captured(2);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf.fileName(), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished()) << "pdftotext (poppler-utils) is needed";
    const QString textoDoPdf = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString& texto : {textoDoModelo, textoDoPdf}) {
        EXPECT_TRUE(texto.contains(QStringLiteral("Pág. 1 de %1").arg(total)));
        EXPECT_TRUE(texto.contains(QStringLiteral("Pág. %1 de %1").arg(total)));
        EXPECT_FALSE(texto.contains(QStringLiteral(" de %"))) << "a count left open";
    }
}

TEST_F(R13Command, AServerWithoutADesktopSessionHearsNothingOfTheRuntimeFolder) {
    QProcessEnvironment semSessao = QProcessEnvironment::systemEnvironment();
    semSessao.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QTemporaryDir pasta;
    for (const QStringList& argumentos :
         {r13({QStringLiteral("--csv"), pasta.path()}),
          QStringList{QStringLiteral("sql"), QStringLiteral("--db"), db->connectionText(),
                      QStringLiteral("SELECT 1 A FROM DUAL")}}) {
        const CliRun run = runCli(argumentos, {}, semSessao);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("XDG_RUNTIME_DIR"))) << run.err.toStdString();
    }
}

TEST_F(R13Command, AFilterTheWindowRefusesEndsTheRunWithItsMessage) {
    struct Caso {
        QStringList opcoes;
        const char* mensagem;
    };
    const Caso casos[] = {
        {{QStringLiteral("--familia"), QStringLiteral("999")},
         "Família de Rendimento não encontrada"},
        {{QStringLiteral("--desossa-de"), QStringLiteral("15/12/2026 10:00:00"),
          QStringLiteral("--desossa-ate"), QStringLiteral("14/12/2026 10:00:00")},
         "Data Final maior do que a data Inicial !"},
        {{QStringLiteral("--abate-de"), QStringLiteral("2026-12-01")},
         "Data inválida em --abate-de"},
        {{QStringLiteral("--ordenacao"), QStringLiteral("peso")}, "Ordenação inválida"},
    };
    for (const Caso& caso : casos) {
        const CliRun run = runCli(r13(caso.opcoes));
        EXPECT_EQ(run.exitCode, 1) << caso.mensagem;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(caso.mensagem))) << run.err.toStdString();
    }
}

// A code that is no whole number (and a company that is no company's code) is a wrong command
// line, exit 2: CodigosDasOpcoesTest.cpp.
TEST_F(R13Command, AValueNoFilterCanHoldIsRefusedWithAMessage) {
    struct Caso {
        QStringList opcoes;
        const char* mensagem;
    };
    const Caso casos[] = {
        {{QStringLiteral("--abate-de"), QStringLiteral("01/01/0001")},
         "Data fora do intervalo aceito em --abate-de: \"01/01/0001\" (de 01/01/1900 a "
         "31/12/9999)"},
        {{QStringLiteral("--abate-ate"), QStringLiteral("01/01/-2026")},
         "Data fora do intervalo aceito em --abate-ate"},
        {{QStringLiteral("--desossa-de"), QStringLiteral("31/12/1899 23:59:59")},
         "Data fora do intervalo aceito em --desossa-de"},
        // The demo grants companies to its own users only: this one may see no line.
        {{QStringLiteral("--usuario"), QStringLiteral("sem_empresas")},
         "não tem permissão em nenhuma empresa com linha de produção ativa"},
    };
    for (const Caso& caso : casos) {
        const CliRun run = runCli(r13(caso.opcoes));
        EXPECT_EQ(run.exitCode, 1) << caso.mensagem;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(caso.mensagem))) << run.err.toStdString();
    }
}

TEST_F(R13Command, AnEmptyFileAsTheDatabaseNamesTheFileAndTheStep) {
    QTemporaryDir pasta;
    const QString vazio = pasta.filePath(QStringLiteral("vazio.db"));
    QFile arquivo(vazio);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const CliRun run =
        runCli({QStringLiteral("r13"), QStringLiteral("--db"), QStringLiteral("sqlite:") + vazio,
                QStringLiteral("--contar")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("(sqlite:%1): ").arg(vazio)))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("no such table"))) << "the driver's own text";
}

// On the server, the login the connection string names is the session's, unless --usuario
// names another; the demo's embedded default must not creep in.
TEST(R13CommandNoServidor, TheLoginOfTheConnectionStringIsTheSessions) {
    KORVA_REQUIRE_ENGINE(TestEngine::Postgres);
    qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
    TempDatabase servidor(TestEngine::Postgres, TempDatabase::Content::ProductSchema);
    // One line the plant user may see: without it the run is refused before any report.
    servidor.exec({"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)",
                   "INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, "
                   "DESCRICAO, TIPO_PROCESSO, ATIVA) VALUES (1, 1, 'Desossa', 'D', 1)",
                   "INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES "
                   "('OPERADOR', 1)"});
    servidor.openAnotherSession(QStringLiteral("operador"));
    const QString conexao = servidor.connectionText() + QStringLiteral(" user=operador");
    QTemporaryDir pasta;
    struct Caso {
        QStringList opcoes;
        const char* usuario; // the login a refused connection names
    };
    const Caso casos[] = {
        {{}, "operador"},
        {{QStringLiteral("--usuario"), QStringLiteral("ninguem")}, "ninguem"},
    };
    for (const Caso& caso : casos) {
        const CliRun run = runCli(QStringList{QStringLiteral("r13"), QStringLiteral("--db"),
                                              conexao, QStringLiteral("--csv"), pasta.path()} +
                                  caso.opcoes);
        if (caso.opcoes.isEmpty()) {
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        } else {
            EXPECT_NE(run.exitCode, 0);
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(caso.usuario))) << run.err.toStdString();
        }
        EXPECT_FALSE(run.err.contains(QStringLiteral("\"korva\""))) << run.err.toStdString();
    }
}

} // namespace
