// `demo --out` puts a whole database in place or leaves the place as it was: a target that is
// not a regular file is refused before any work, a failed build (a full disk, simulated by a
// file-size limit) keeps the previous file, runs at once each replace the file in one step,
// and no temporary file or journal is ever left beside it.
#include "CliProcess.h"
#include "platform/data/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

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
    const std::string planted = entriesOf(folder.path());

    struct Case {
        QString target;
        bool force;
        const char* reason;
    };
    const Case cases[] = {
        {directory, true, "é uma pasta"},
        {fifo, true, "não é um arquivo comum"},
        {linkToFifo, true, "não é um arquivo comum"},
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

} // namespace
