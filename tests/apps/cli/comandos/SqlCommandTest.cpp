#include "CliProcess.h"
#include "NosDoTeste.h"
#include "TempDatabase.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(SqlCommand, PrintsTheServerClockAsCsv) {
    testsupport::TempDatabase db;
    const CliRun run = runCli({QStringLiteral("sql"), QStringLiteral("--db"), db.connectionText(),
                               QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Data"));
    const QDateTime printed =
        QDateTime::fromString(lines[1], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(printed.isValid()) << lines[1].toStdString();
    EXPECT_LT(std::abs(printed.secsTo(QDateTime::currentDateTime())), 60);
}

TEST(SqlCommand, BindsTypedParametersAndQuotesWhatNeedsIt) {
    testsupport::TempDatabase db;
    db.exec(
        {QStringLiteral(
             "CREATE TABLE T (ID NUMBER(5), QUANDO DATE, NOME VARCHAR2(20), PESO NUMBER(10,3))"),
         QStringLiteral("INSERT INTO T VALUES (1, '2026-03-04 05:06:07', 'a, \"b\"', 12.5)"),
         QStringLiteral("INSERT INTO T VALUES (2, '2026-03-05 00:00:00', NULL, NULL)")});
    const CliRun run =
        runCli({QStringLiteral("sql"), QStringLiteral("--db"), db.connectionText(),
                QStringLiteral("--param"), QStringLiteral("dia=date:04/03/2026"),
                QStringLiteral("--param"), QStringLiteral("minimo=float:0,5"),
                QStringLiteral("SELECT ID, QUANDO, NOME, PESO FROM T WHERE TRUNC(QUANDO) >= :dia "
                               "AND NVL(PESO, 1) >= :minimo ORDER BY ID")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("ID,QUANDO,NOME,PESO\n"
                                      "1,2026-03-04 05:06:07,\"a, \"\"b\"\"\",12.5\n"
                                      "2,2026-03-05 00:00:00,,\n"));
}

TEST(SqlCommand, FailuresPrintTheMessageAndExitOne) {
    testsupport::TempDatabase db;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nada.db"));
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("--db"), db.connectionText(), QStringLiteral("SELECT X FROM NAO_EXISTE")},
         "no such table"},
        {{QStringLiteral("--db"), QStringLiteral("sqlite:") + missing,
          QStringLiteral("SELECT 1 FROM DUAL")},
         "unable to open database file"},
        {{QStringLiteral("--db"), db.connectionText(), QStringLiteral("SELECT :p FROM DUAL")},
         "sem valor"},
        {{QStringLiteral("--db"), db.connectionText(), QStringLiteral("--param"),
          QStringLiteral("p=integer:abc"), QStringLiteral("SELECT :p FROM DUAL")},
         "inválido"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(QStringList{QStringLiteral("sql")} + c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(missing)) << "nothing is created for a missing path";
}

TEST(SqlCommand, TheConsoleRunsStatementsEndingInSemicolons) {
    testsupport::TempDatabase db;
    const CliRun run = runCli({QStringLiteral("sql"), QStringLiteral("--db"), db.connectionText()},
                              "CREATE TABLE T (A NUMBER(3));\n"
                              "INSERT INTO T VALUES (1);\n"
                              "SELECT A\n  FROM T;\n"
                              "SELECT NAO FROM T;\n");
    EXPECT_EQ(run.exitCode, 1) << "one statement failed";
    EXPECT_EQ(run.out, QStringLiteral("A\n1\n"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("1 linha(s) afetada(s).")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("no such column: NAO")));

    const CliRun comentada =
        runCli({QStringLiteral("sql"), QStringLiteral("--db"), db.connectionText()},
               "-- uma observação;\nSELECT 1 A FROM DUAL; SELECT 'x;' B\n FROM DUAL;\n");
    EXPECT_EQ(comentada.exitCode, 0)
        << "a ; in a comment or a string ends nothing: " << comentada.err.toStdString();
    EXPECT_EQ(comentada.out, QStringLiteral("A\n1\nB\nx;\n"));
}

// Results that never reach standard output (a full disk, a reader that went away) fail the
// command with the system's reason, whether the statement came as an argument or from the
// console.
TEST(SqlCommand, AStandardOutputThatCannotBeWrittenFailsTheCommand) {
    testsupport::TempDatabase db;
    QTemporaryDir dir;
    static QByteArray cheio; // read in the child, where nothing may be allocated
    cheio = QFile::encodeName(dir.filePath(QStringLiteral("cheio")));
    nosdoteste::criaDispositivo(dir.filePath(QStringLiteral("cheio")), nosdoteste::kCheio);
    struct Caso {
        const char* nome;
        std::function<void()> noFilho; // sets the tool's standard output
        int erro;
    };
    const Caso casos[] = {
        {"a full device of the test's own",
         [] {
             const int fd = open(cheio.constData(), O_WRONLY);
             dup2(fd, STDOUT_FILENO);
             close(fd);
         },
         ENOSPC},
        {"a pipe whose reader is gone",
         [] {
             std::signal(SIGPIPE, SIG_IGN);
             int tubo[2];
             if (pipe(tubo) == 0) {
                 close(tubo[0]);
                 dup2(tubo[1], STDOUT_FILENO);
                 close(tubo[1]);
             }
         },
         EPIPE},
    };
    const QStringList comando{QStringLiteral("sql"), QStringLiteral("--db"), db.connectionText()};
    const QString consulta = QStringLiteral("SELECT 'uma linha' A FROM DUAL");
    for (const Caso& caso : casos) {
        const CliRun argumento = runCli(comando + QStringList{consulta}, {},
                                        QProcessEnvironment::systemEnvironment(), caso.noFilho);
        const CliRun console = runCli(comando, consulta.toUtf8() + ";\n",
                                      QProcessEnvironment::systemEnvironment(), caso.noFilho);
        for (const CliRun& run : {argumento, console}) {
            EXPECT_EQ(run.exitCode, 1) << caso.nome;
            EXPECT_TRUE(run.err.contains(QStringLiteral("saída padrão")) &&
                        run.err.contains(QString::fromLocal8Bit(std::strerror(caso.erro))))
                << caso.nome << ": " << run.err.toStdString();
        }
    }
}

} // namespace
