// A report command never loses what is already on disk: outputs that would overwrite the
// database or each other are refused, an output path that is not a regular file or nothing is
// refused before the session opens, and a write that fails (a full disk, simulated by a
// file-size limit) leaves every previous output whole, says why, and leaves nothing behind.
#include "CliProcess.h"
#include "NosDoTeste.h"
#include "PlantaDemo.h"
#include "TempDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using nosdoteste::retrato;

using testsupport::TempDatabase;
using testsupport::TestEngine;

QByteArray resumo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(arquivo.readAll(), QCryptographicHash::Sha256);
}

void escreve(const QString& caminho, const QByteArray& conteudo) {
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

QByteArray conteudo(const QString& caminho) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(não abriu)");
}


// A file-size limit for the tool's process, as a nearly full disk would leave it: a write past
// it fails with EFBIG instead of killing the process.
std::function<void()> limiteDeTamanho(qint64 bytes) {
    return [bytes] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        setrlimit(RLIMIT_FSIZE, &limite);
    };
}

// The system's own words for the error a file-size limit gives.
QString arquivoGrandeDemais() {
    return QString::fromLocal8Bit(std::strerror(EFBIG));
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
    // One folder under two names: a link in a folder component names the same files.
    const QString real = pasta.filePath(QStringLiteral("real"));
    ASSERT_TRUE(QDir().mkdir(real));
    const QString atalhoPasta = pasta.filePath(QStringLiteral("atalho-pasta"));
    ASSERT_TRUE(QFile::link(real, atalhoPasta));
    ASSERT_TRUE(QDir().mkdir(pasta.filePath(QStringLiteral("sub"))));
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
        // Two spellings of one file.
        {{QStringLiteral("--pdf"), relatorio, QStringLiteral("--json"),
          pasta.path() + QStringLiteral("/./r13.pdf")},
         "foi pedida duas vezes"},
        {{QStringLiteral("--json"), pasta.path() + QStringLiteral("/sub/../r13.pdf"),
          QStringLiteral("--pdf"), relatorio},
         "foi pedida duas vezes"},
        {{QStringLiteral("--pdf"), real + QStringLiteral("/r13.pdf"), QStringLiteral("--json"),
          atalhoPasta + QStringLiteral("/r13.pdf")},
         "foi pedida duas vezes"},
        {{QStringLiteral("--csv"), atalhoPasta, QStringLiteral("--json"),
          real + QStringLiteral("/cdsLegenda.csv")},
         "foi pedida duas vezes"},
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
    EXPECT_EQ(QDir(real).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{});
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
        EXPECT_TRUE(run.err.contains(arquivoGrandeDemais())) << "the system's reason, not "
                                                                "\"Unknown error\": "
                                                             << run.err.toStdString();
        QFile depois(arquivo);
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(depois.readAll()), anterior) << opcao.toStdString();
    }
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), saidas.size())
        << "no temporary file is left behind";
}

// Whatever the output, a path that names anything but a regular file (or nothing) is refused
// with its reason, and the thing it names is left as it was: a device or a FIFO is not
// replaced by a regular file, a link's target is not written through the link.
TEST_F(SaidasSeguras, AnOutputThatIsNotARegularFileIsRefusedAndLeftAsItWas) {
    using namespace nosdoteste;
    QTemporaryDir pasta;
    const QString importante = pasta.filePath(QStringLiteral("importante.txt"));
    escreve(importante, "o arquivo de outra pessoa, intacto");
    struct No {
        const char* nome;
        std::function<void(const QString&)> cria;
        const char* tipo; // what it still is after the run
        const char* motivo;
    };
    const No nos[] = {
        {"descarta", [](const QString& p) { criaDispositivo(p, kDescarta); }, "dispositivo 1,3",
         "não é um arquivo comum"},
        {"cheio", [](const QString& p) { criaDispositivo(p, kCheio); }, "dispositivo 1,7",
         "não é um arquivo comum"},
        {"fila", [](const QString& p) { criaFila(p); }, "fila", "não é um arquivo comum"},
        {"socket", [](const QString& p) { criaSocket(p); }, "socket", "não é um arquivo comum"},
        {"atalho", [&](const QString& p) { ASSERT_TRUE(QFile::link(importante, p)); }, "link",
         "é um link simbólico"},
        {"atalho-quebrado",
         [&](const QString& p) { ASSERT_TRUE(QFile::link(pasta.filePath("nao-existe.pdf"), p)); },
         "link", "é um link simbólico"},
        {"pasta", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, "pasta", "é uma pasta"},
    };
    for (const char* opcao : {"--pdf", "--json", "--csv"}) {
        for (const No& no : nos) {
            const QString nome = QStringLiteral("%1%2").arg(no.nome, QLatin1String(opcao));
            QString caminho = pasta.filePath(nome);
            QStringList opcoes{QString::fromLatin1(opcao), caminho};
            if (opcoes.front() == QLatin1String("--csv")) {
                // The CSV folder is fine; one of the files the run would write in it is not.
                ASSERT_TRUE(QDir().mkdir(caminho));
                caminho = QDir(caminho).filePath(QStringLiteral("cds_Relatorio.csv"));
            }
            no.cria(caminho);
            const auto antes = retrato(pasta.path());
            const CliRun run = runCli(r13(opcoes));
            EXPECT_EQ(run.exitCode, 1) << nome.toStdString();
            EXPECT_TRUE(run.err.contains(caminho) && run.err.contains(QString::fromUtf8(no.motivo)))
                << nome.toStdString() << ": " << run.err.toStdString();
            EXPECT_EQ(tipoDe(caminho), no.tipo) << nome.toStdString();
            EXPECT_EQ(retrato(pasta.path()), antes) << nome.toStdString();
        }
    }
    EXPECT_EQ(conteudo(importante), "o arquivo de outra pessoa, intacto");
}

// Every output's place is looked at before the session opens: a place that cannot take its
// file ends the run before any query and before anything is written. Run once on the demo and
// once on a database that does not exist, which a later check would have named instead.
TEST_F(SaidasSeguras, APlaceThatCannotTakeItsFileEndsTheRunBeforeTheSession) {
    QTemporaryDir pasta;
    const QString relatorio = pasta.filePath(QStringLiteral("r13.pdf"));
    escreve(relatorio, "o relatório de ontem");
    const QString arquivo = pasta.filePath(QStringLiteral("arquivo"));
    escreve(arquivo, "um arquivo onde a pasta deveria estar");
    const QString falta = pasta.filePath(QStringLiteral("falta"));
    struct Caso {
        QStringList opcoes;
        QString nomeado;
        const char* motivo;
    };
    const Caso casos[] = {
        {{QStringLiteral("--csv"), arquivo}, arquivo, "não é uma pasta"},
        {{QStringLiteral("--json"), QDir(falta).filePath(QStringLiteral("r13.json"))},
         falta,
         "não existe"},
        {{QStringLiteral("--json"), QDir(arquivo).filePath(QStringLiteral("r13.json"))},
         arquivo,
         "não é uma pasta"},
        {{QStringLiteral("--csv"), QDir(arquivo).filePath(QStringLiteral("csv"))},
         arquivo,
         "não é uma pasta"},
    };
    const QString semBanco = QStringLiteral("sqlite:%1").arg(pasta.filePath("nao-existe.db"));
    const auto antes = retrato(pasta.path());
    for (const Caso& caso : casos) {
        for (const QString& banco : {db->connectionText(), semBanco}) {
            const CliRun run = runCli(QStringList{QStringLiteral("r13"), QStringLiteral("--db"),
                                                  banco, QStringLiteral("--pdf"), relatorio} +
                                      caso.opcoes);
            EXPECT_EQ(run.exitCode, 1) << caso.motivo;
            EXPECT_TRUE(run.err.contains(caso.nomeado) &&
                        run.err.contains(QString::fromUtf8(caso.motivo)))
                << run.err.toStdString();
            EXPECT_FALSE(run.err.contains(QStringLiteral("nao-existe.db")))
                << "the outputs are checked before the session: " << run.err.toStdString();
            EXPECT_EQ(retrato(pasta.path()), antes) << caso.motivo << " on " << banco.toStdString();
        }
    }
}

// A --csv folder that did not exist is made when the run starts, and removed again (with the
// folders made above it) when the run fails after that: refused by the window, or failing to
// write.
TEST_F(SaidasSeguras, ARunThatFailsLeavesNoFolderItMade) {
    struct Caso {
        const char* nome;
        QStringList opcoes;
        qint64 limite; // a file-size limit, or 0 for none
    };
    const Caso casos[] = {
        {"a filter the window refuses", {QStringLiteral("--familia"), QStringLiteral("999")}, 0},
        {"a write that fails", {}, 1024},
    };
    for (const Caso& caso : casos) {
        QTemporaryDir pasta;
        const auto antes = retrato(pasta.path());
        const CliRun run = runCli(
            r13(QStringList{QStringLiteral("--csv"), pasta.filePath(QStringLiteral("nova/csv"))} +
                caso.opcoes),
            {}, QProcessEnvironment::systemEnvironment(),
            caso.limite > 0 ? limiteDeTamanho(caso.limite) : std::function<void()>());
        EXPECT_EQ(run.exitCode, 1) << caso.nome << ": " << run.err.toStdString();
        EXPECT_EQ(retrato(pasta.path()), antes) << caso.nome;
    }
}

// The sizes of a run's outputs, by their paths relative to `pasta`.
std::map<QString, qint64> tamanhos(const QString& pasta) {
    std::map<QString, qint64> medidas;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        medidas[QDir(pasta).relativeFilePath(caminho)] = QFileInfo(caminho).size();
    }
    return medidas;
}

QStringList todasAsSaidas(const QString& pasta) {
    return {QStringLiteral("--pdf"),  QDir(pasta).filePath(QStringLiteral("r13.pdf")),
            QStringLiteral("--json"), QDir(pasta).filePath(QStringLiteral("r13.json")),
            QStringLiteral("--csv"),  QDir(pasta).filePath(QStringLiteral("csv"))};
}

// All outputs or none: the largest output fails at its last write while every other one is
// already complete, and yet no previous output is replaced.
TEST_F(SaidasSeguras, OneOutputFailingLeavesEveryPreviousOutputAsItWas) {
    QTemporaryDir medida;
    ASSERT_EQ(runCli(r13(todasAsSaidas(medida.path()))).exitCode, 0);
    const auto medidas = tamanhos(medida.path());
    ASSERT_EQ(medidas.size(), 4U) << "r13.pdf, r13.json and the two CSV files";
    const auto maior = std::max_element(medidas.begin(), medidas.end(),
                                        [](auto& a, auto& b) { return a.second < b.second; });

    QTemporaryDir pasta;
    ASSERT_TRUE(QDir().mkdir(pasta.filePath(QStringLiteral("csv"))));
    for (const auto& [nome, tamanho] : medidas) {
        escreve(pasta.filePath(nome), "o de ontem: " + nome.toUtf8());
    }
    const auto antes = retrato(pasta.path());
    const CliRun run =
        runCli(r13(todasAsSaidas(pasta.path())), {}, QProcessEnvironment::systemEnvironment(),
               limiteDeTamanho(maior->second - 1));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(pasta.filePath(maior->first))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(arquivoGrandeDemais())) << run.err.toStdString();
    EXPECT_EQ(retrato(pasta.path()), antes) << "every previous output as it was, nothing beside";
}

// Each output alone under a file-size limit just under its size: its only failing write is
// the last one (for a file smaller than the writer's buffer, the final flush, which may take
// part of what it is given). The run fails naming the file and the system's reason, and the
// previous file stays.
TEST_F(SaidasSeguras, AnOutputWhoseLastWriteFailsIsNotPutInPlace) {
    QTemporaryDir medida;
    ASSERT_EQ(runCli(r13(todasAsSaidas(medida.path()))).exitCode, 0);
    const auto medidas = tamanhos(medida.path());
    struct Caso {
        QStringList opcoes;
        QString falha; // the file that cannot be written
        qint64 folga;  // how far under its size the limit is
    };
    const Caso casos[] = {
        // The PDF's compressed pages hold the time of the run: its size varies by a few bytes.
        {{QStringLiteral("--pdf"), QStringLiteral("r13.pdf")}, QStringLiteral("r13.pdf"), 256},
        {{QStringLiteral("--json"), QStringLiteral("r13.json")}, QStringLiteral("r13.json"), 1},
        {{QStringLiteral("--csv"), QStringLiteral("csv")},
         QStringLiteral("csv/cds_Relatorio.csv"),
         1},
    };
    for (const Caso& caso : casos) {
        QTemporaryDir pasta;
        ASSERT_TRUE(QDir().mkdir(pasta.filePath(QStringLiteral("csv"))));
        const QString arquivo = pasta.filePath(caso.falha);
        escreve(arquivo, "o de ontem, inteiro");
        const auto antes = retrato(pasta.path());
        const CliRun run = runCli(r13({caso.opcoes[0], pasta.filePath(caso.opcoes[1])}), {},
                                  QProcessEnvironment::systemEnvironment(),
                                  limiteDeTamanho(medidas.at(caso.falha) - caso.folga));
        EXPECT_EQ(run.exitCode, 1) << caso.falha.toStdString();
        EXPECT_TRUE(run.err.contains(arquivo) && run.err.contains(arquivoGrandeDemais()))
            << run.err.toStdString();
        EXPECT_EQ(retrato(pasta.path()), antes) << caso.falha.toStdString();
    }
}

// Under a file-size limit (ulimit -f) the system sends SIGXFSZ at the write that passes it,
// and its default ends the process with no word and its temporaries left. The tool ignores it
// itself, so the limit is a write failure like a full disk: the file and the reason named,
// exit 1, nothing left beside the outputs. The child here keeps the signal's default.
TEST_F(SaidasSeguras, AFileSizeLimitIsAWriteFailureNotADeath) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r13.pdf"));
    const QString resultado = pasta.filePath(QStringLiteral("resultado.csv"));
    escreve(pdf, "o de ontem, inteiro");
    struct Caso {
        const char* nome;
        QStringList argumentos;
        QString nomeado; // what the message names
    };
    const Caso casos[] = {
        {"r13 --pdf", r13({QStringLiteral("--pdf"), pdf}), pdf},
        // The console's rows go to a file (sql ... > resultado.csv): fewer than a result keeps
        // in memory, more than the limit lets it write.
        {"sql > arquivo",
         {QStringLiteral("sql"), QStringLiteral("--db"), db->connectionText(),
          QStringLiteral("SELECT * FROM KORVA_PEC.PESAGEM_DESOSSA WHERE ID_PESAGEM_DESOSSA <= "
                         "(SELECT MIN(ID_PESAGEM_DESOSSA) + 2999 FROM "
                         "KORVA_PEC.PESAGEM_DESOSSA)")},
         QStringLiteral("saída padrão")},
        // A long result's rows go to a temporary file, which the limit stops too.
        {"r13, rows in a temporary file",
         r13({QStringLiteral("--pdf"), pdf, QStringLiteral("--linhas-em-memoria"),
              QStringLiteral("100")}),
         QStringLiteral("korva-linhas-")},
    };
    for (const Caso& caso : casos) {
        const auto antes = retrato(pasta.path());
        const CliRun run =
            runCli(caso.argumentos, {}, QProcessEnvironment::systemEnvironment(), [resultado] {
                std::signal(SIGXFSZ, SIG_DFL);
                const int saida = ::open(QFile::encodeName(resultado).constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (saida >= 0) {
                    dup2(saida, STDOUT_FILENO);
                    close(saida);
                }
                const rlimit limite{64 * 1024, 64 * 1024};
                setrlimit(RLIMIT_FSIZE, &limite);
            });
        EXPECT_EQ(run.exitCode, 1) << caso.nome << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(caso.nomeado) && run.err.contains(arquivoGrandeDemais()))
            << caso.nome << ": " << run.err.toStdString();
        QFile::remove(resultado);
        EXPECT_EQ(retrato(pasta.path()), antes) << caso.nome << ": nothing left, nothing replaced";
    }
    EXPECT_EQ(conteudo(pdf), "o de ontem, inteiro");
}

} // namespace
