// A report command never loses what is already on disk: outputs that would overwrite the
// database or each other are refused, and a write that fails midway (a full disk, simulated by
// a file-size limit) leaves the previous file whole and nothing else behind.
#include "CliProcess.h"
#include "PlantaDemo.h"
#include "TempDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using testsupport::TempDatabase;
using testsupport::TestEngine;

QByteArray resumo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(arquivo.readAll(), QCryptographicHash::Sha256);
}

class SaidasSeguras : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
        db = &plantaDemo();
    }
    static QStringList r13(const QStringList& mais) {
        return QStringList{QStringLiteral("r13"), QStringLiteral("--db"), db->connectionText(),
                           QStringLiteral("--abate-de"), QStringLiteral("10/12/2026")} +
               mais;
    }
    static TempDatabase* db;
};

TempDatabase* SaidasSeguras::db = nullptr;

TEST_F(SaidasSeguras, OutputsThatWouldOverwriteTheDatabaseOrEachOtherAreRefused) {
    QTemporaryDir pasta;
    const QString arquivoBanco = db->connectionText().mid(QStringLiteral("sqlite:").size());
    const QString relatorio = pasta.filePath(QStringLiteral("r13.pdf"));
    const QString atalho = pasta.filePath(QStringLiteral("atalho.db"));
    ASSERT_TRUE(QFile::link(arquivoBanco, atalho));
    struct Caso {
        QStringList opcoes;
        const char* mensagem;
    };
    const Caso casos[] = {
        {{QStringLiteral("--pdf"), arquivoBanco}, "é o próprio banco de dados"},
        {{QStringLiteral("--json"), atalho}, "é o próprio banco de dados"},
        {{QStringLiteral("--pdf"), relatorio, QStringLiteral("--json"), relatorio},
         "foi pedida duas vezes"},
        {{QStringLiteral("--csv"), pasta.path(), QStringLiteral("--pdf"),
          pasta.filePath(QStringLiteral("cds_Relatorio.csv"))},
         "foi pedida duas vezes"},
        {{QStringLiteral("--json"), pasta.path()}, "é uma pasta"},
    };
    const QByteArray antes = resumo(arquivoBanco);
    for (const Caso& caso : casos) {
        const CliRun run = runCli(r13(caso.opcoes));
        EXPECT_EQ(run.exitCode, 1) << caso.mensagem;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(caso.mensagem))) << run.err.toStdString();
    }
    // The same file named as a read-only SQLite URI.
    const CliRun uri = runCli({QStringLiteral("r13"), QStringLiteral("--db"),
                               QStringLiteral("sqlite:file:%1?mode=ro").arg(arquivoBanco),
                               QStringLiteral("--pdf"), arquivoBanco});
    EXPECT_EQ(uri.exitCode, 1);
    EXPECT_TRUE(uri.err.contains(QStringLiteral("é o próprio banco de dados")))
        << uri.err.toStdString();
    EXPECT_EQ(resumo(arquivoBanco), antes) << "the database is untouched";
    EXPECT_FALSE(QFile::exists(relatorio));
}

TEST_F(SaidasSeguras, AWriteThatFailsMidwayKeepsThePreviousFileAndSaysWhich) {
    QTemporaryDir pasta;
    const QString anterior = QStringLiteral("o relatório de ontem, inteiro");
    const QStringList saidas = {QStringLiteral("--pdf"), QStringLiteral("--json")};
    for (const QString& opcao : saidas) {
        const QString arquivo = pasta.filePath(QStringLiteral("saida") + opcao.mid(2));
        QFile bom(arquivo);
        ASSERT_TRUE(bom.open(QIODevice::WriteOnly));
        bom.write(anterior.toUtf8());
        bom.close();
        // 64 KiB per file: the report is larger, as a nearly full disk would leave it.
        const CliRun run =
            runCli(r13({opcao, arquivo}), {}, QProcessEnvironment::systemEnvironment(), [] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limite{64 * 1024, 64 * 1024};
                setrlimit(RLIMIT_FSIZE, &limite);
            });
        EXPECT_EQ(run.exitCode, 1) << opcao.toStdString();
        EXPECT_TRUE(run.err.contains(arquivo)) << run.err.toStdString();
        QFile depois(arquivo);
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(depois.readAll()), anterior) << opcao.toStdString();
    }
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), saidas.size())
        << "no temporary file is left behind";
}

} // namespace
