// `demo --out` puts a whole database in place or leaves the place as it was: a target that is
// not a regular file (a link included) is refused before any work, a failed build (a full disk,
// simulated by a file-size limit) keeps the previous file, runs at once each replace the file
// in one step, an interrupted run removes what it built, and no temporary file or journal is
// left beside it, even by a run that was killed outright.
#include "CliProcess.h"
#include "NosDoTeste.h"
#include "platform/data/Connection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every name in the folder, hidden and special ones included, on one line.
std::string entriesOf(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name)
        .join(QLatin1Char(' '))
        .toStdString();
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList demoInto(const QString& target, const QStringList& more = {}) {
    return QStringList{QStringLiteral("demo"), QStringLiteral("--out"), target} + more;
}

TEST(DemoOutputFile, ATargetThatIsNotAFileToReplaceIsRefusedAndLeftAsItWas) {
    QTemporaryDir folder;
    const QString directory = folder.filePath(QStringLiteral("pasta"));
    ASSERT_TRUE(QDir().mkdir(directory));
    writeFile(QDir(directory).filePath(QStringLiteral("dentro.txt")), "fica");
    const QString fifo = folder.filePath(QStringLiteral("fila"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString linkToFifo = folder.filePath(QStringLiteral("atalho-fila"));
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));
    const QString existing = folder.filePath(QStringLiteral("existente.db"));
    writeFile(existing, "o banco de ontem");
    const QString linkToFile = folder.filePath(QStringLiteral("atalho-arquivo"));
    ASSERT_TRUE(QFile::link(existing, linkToFile));
    const QString device = folder.filePath(QStringLiteral("dispositivo"));
    nosdoteste::criaDispositivo(device, nosdoteste::kDescarta);
    const QString socket = folder.filePath(QStringLiteral("socket"));
    nosdoteste::criaSocket(socket);
    const std::string planted = entriesOf(folder.path());

    struct Case {
        QString target;
        bool force;
        const char* reason;
    };
    const Case cases[] = {
        {directory, true, "é uma pasta"},
        {fifo, true, "não é um arquivo comum"},
        {linkToFifo, true, "é um link simbólico"},
        {linkToFile, true, "é um link simbólico"},
        {device, true, "não é um arquivo comum"},
        {socket, true, "não é um arquivo comum"},
        {existing, false, "já existe"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(demoInto(c.target, c.force ? QStringList{"--force", "--empty"}
                                                             : QStringList{"--empty"}));
        EXPECT_NE(run.exitCode, 0) << c.reason;
        EXPECT_TRUE(run.err.contains(c.target)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
        EXPECT_EQ(entriesOf(folder.path()), planted) << c.reason << ": nothing added or removed";
    }
    EXPECT_TRUE(QFileInfo(directory).isDir());
    EXPECT_EQ(entriesOf(directory), "dentro.txt");
    struct stat status {};
    ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO was not replaced by a regular file";
    EXPECT_EQ(QFileInfo(linkToFifo).symLinkTarget(), fifo);
    EXPECT_EQ(QFileInfo(linkToFile).symLinkTarget(), existing);
    EXPECT_EQ(nosdoteste::tipoDe(device), "dispositivo 1,3");
    EXPECT_EQ(nosdoteste::tipoDe(socket), "socket");
    EXPECT_EQ(contentOf(existing), "o banco de ontem");
}

// The limit is reached while the schema is created (the first) or while the rows are written.
TEST(DemoOutputFile, AFullDiskReportsTheDiskErrorAndKeepsThePreviousFile) {
    for (const rlim_t limit : {rlim_t{64 * 1024}, rlim_t{4 * 1024 * 1024}}) {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("demo.db"));
        writeFile(target, "o banco de ontem, inteiro");
        const CliRun run = runCli(demoInto(target, {QStringLiteral("--force")}), {},
                                  QProcessEnvironment::systemEnvironment(), [limit] {
                                      std::signal(SIGXFSZ, SIG_IGN);
                                      const rlimit fileSize{limit, limit};
                                      setrlimit(RLIMIT_FSIZE, &fileSize);
                                  });
        EXPECT_NE(run.exitCode, 0) << limit;
        EXPECT_TRUE(run.err.contains(target)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("disk"))) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("savepoint"))) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("rollback"))) << run.err.toStdString();
        EXPECT_EQ(contentOf(target), "o banco de ontem, inteiro") << limit;
        EXPECT_EQ(entriesOf(folder.path()), "demo.db")
            << limit << ": no temporary file or journal is left";
    }
}

TEST(DemoOutputFile, TwoRunsAtOnceLeaveOneWholeDatabase) {
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("demo.db"));
    writeFile(target, "o banco de ontem");
    QProcess first;
    QProcess second;
    for (QProcess* run : {&first, &second}) {
        run->start(QStringLiteral(KORVA_CLI_PATH), demoInto(target, {QStringLiteral("--force")}));
    }
    for (QProcess* run : {&first, &second}) {
        ASSERT_TRUE(run->waitForFinished(300000));
        EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
    }
    EXPECT_EQ(entriesOf(folder.path()), "demo.db");

    platform::data::Connection connection;
    connection.setDatabase(QStringLiteral("sqlite:") + target);
    ASSERT_NO_THROW(connection.open());
    const auto integrity =
        connection.engine().execute(QStringLiteral("PRAGMA integrity_check"), {});
    ASSERT_EQ(integrity.cells.size(), 1U);
    EXPECT_EQ(integrity.cells.front().toString(), QStringLiteral("ok"));
    const auto weighings = connection.engine().execute(
        QStringLiteral("SELECT COUNT(*) FROM KORVA_PEC.PESAGEM_DESOSSA"), {});
    ASSERT_EQ(weighings.cells.size(), 1U);
    EXPECT_GT(weighings.cells.front().toInt64(), 0) << "the rows were written, not only the schema";
}

// SIGINT or SIGTERM while the database is being built: the temporary file and its journal go,
// the previous file stays, and the exit status says which signal ended the run.
TEST(DemoOutputFile, AnInterruptedBuildRemovesItsTemporaryAndJournal) {
    struct Caso {
        int sinal;
        int saida;
    };
    for (const Caso caso : {Caso{SIGTERM, 143}, Caso{SIGINT, 130}}) {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("demo.db"));
        writeFile(target, "o banco de ontem");
        QProcess run;
        run.start(QStringLiteral(KORVA_CLI_PATH), demoInto(target, {QStringLiteral("--force")}));
        ASSERT_TRUE(run.waitForStarted());
        // Interrupted once the rows are being written: the journal is there by then.
        QElapsedTimer clock;
        clock.start();
        while (run.state() == QProcess::Running && clock.elapsed() < 120000 &&
               !QString::fromStdString(entriesOf(folder.path()))
                    .contains(QStringLiteral("-journal"))) {
            QThread::msleep(5);
        }
        ASSERT_EQ(run.state(), QProcess::Running) << "the build ended before it could be stopped";
        kill(static_cast<pid_t>(run.processId()), caso.sinal);
        ASSERT_TRUE(run.waitForFinished(60000));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << caso.sinal;
        EXPECT_EQ(run.exitCode(), caso.saida) << run.readAllStandardError().toStdString();
        EXPECT_EQ(entriesOf(folder.path()), "demo.db") << caso.sinal;
        EXPECT_EQ(contentOf(target), "o banco de ontem") << caso.sinal;
    }
}

// What a run killed outright (SIGKILL, a power cut) left beside the target goes when the next
// run starts; a run still going keeps its own, and other targets' files are not touched.
TEST(DemoOutputFile, TemporariesOfRunsThatNoLongerExistAreRemovedAtStart) {
    const pid_t morto = fork();
    if (morto == 0) {
        _exit(0);
    }
    ASSERT_GT(morto, 0);
    ASSERT_EQ(waitpid(morto, nullptr, 0), morto);
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("demo.db"));
    const QString deadRun = QStringLiteral("demo.db.criando-%1-abcd1234").arg(morto);
    const QString liveRun = QStringLiteral("demo.db.criando-%1-efgh5678").arg(getpid());
    for (const QString& name : {deadRun, deadRun + QStringLiteral("-journal"), liveRun,
                                QStringLiteral("outro.db.criando-%1-abcd1234").arg(morto),
                                QStringLiteral("demo.db.criando-notas")}) {
        writeFile(folder.filePath(name), "deixado");
    }
    const CliRun run = runCli(demoInto(target, {QStringLiteral("--empty")}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(entriesOf(folder.path()),
              QStringLiteral("demo.db demo.db.criando-%1-efgh5678 demo.db.criando-notas "
                             "outro.db.criando-%2-abcd1234")
                  .arg(getpid())
                  .arg(morto)
                  .toStdString());
}

} // namespace
