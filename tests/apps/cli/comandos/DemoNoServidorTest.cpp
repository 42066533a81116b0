// The demo loaded into a server database: a load that is interrupted leaves the database as it
// found it (the whole load is one transaction), so running it again needs no --force.
#include "CliProcess.h"
#include "TempDatabase.h"

#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(DemoNoServidor, AnInterruptedLoadLeavesTheDatabaseAsItFoundIt) {
    KORVA_REQUIRE_ENGINE(testsupport::TestEngine::Postgres);
    testsupport::TempDatabase servidor(testsupport::TestEngine::Postgres,
                                       testsupport::TempDatabase::Content::Empty);
    const auto esquemas = [&servidor] {
        return servidor
            .select(QStringLiteral(
                "SELECT COUNT(*) FROM pg_namespace WHERE nspname LIKE 'korva%'"))
            .value(0, 0)
            .toInt64();
    };
    for (const int sinal : {SIGINT, SIGTERM}) {
        QProcess carga;
        // Large enough that the load is still running when the signal comes.
        carga.start(QStringLiteral(KORVA_CLI_PATH),
                    {QStringLiteral("demo"), QStringLiteral("--db"), servidor.connectionText(),
                     QStringLiteral("--scale"), QStringLiteral("20")});
        ASSERT_TRUE(carga.waitForStarted());
        QByteArray progresso;
        QElapsedTimer relogio;
        relogio.start();
        // The schema is made and the rows are being written.
        while (!progresso.contains("Dia ") && carga.state() == QProcess::Running &&
               relogio.elapsed() < 120000) {
            carga.waitForReadyRead(100);
            progresso += carga.readAllStandardError();
        }
        ASSERT_EQ(carga.state(), QProcess::Running) << progresso.toStdString();
        kill(static_cast<pid_t>(carga.processId()), sinal);
        ASSERT_TRUE(carga.waitForFinished(60000));
        EXPECT_EQ(carga.exitCode(), 128 + sinal);
        EXPECT_EQ(esquemas(), 0) << "signal " << sinal << ": nothing of the load is left";
    }
    const CliRun denovo = runCli({QStringLiteral("demo"), QStringLiteral("--db"),
                                  servidor.connectionText(), QStringLiteral("--empty")});
    EXPECT_EQ(denovo.exitCode, 0) << "no --force needed: " << denovo.err.toStdString();
    EXPECT_GT(esquemas(), 0);
}

} // namespace
