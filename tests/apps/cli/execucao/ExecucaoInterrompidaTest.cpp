// Ctrl+C, a kill or a closed terminal during a statement on the server: the server would go on
// running the statement long after the client is gone, so the command cancels it there, removes
// what it had begun to write and exits 128 + the signal.
#include "CliProcess.h"
#include "NosDoTeste.h"
#include "TempDatabase.h"
#include "platform/data/Query.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

using nosdoteste::retrato;

using testsupport::TempDatabase;
using testsupport::TestEngine;

qint64 numero(platform::data::Connection& conexao, const QString& sql) {
    platform::data::Query consulta(&conexao);
    consulta.setSql(sql);
    consulta.open();
    return consulta.result().value(0, 0).toInt64();
}

// Waits, without asserting how long it takes, for a state of the server; false when it never
// came.
bool esperaAte(const std::function<bool()>& condicao) {
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao()) {
        if (relogio.elapsed() > 60000) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

TEST(ExecucaoInterrompida, ASignalCancelsTheStatementOnTheServerAndRemovesWhatTheRunBegan) {
    KORVA_REQUIRE_ENGINE(TestEngine::Postgres);
    qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
    TempDatabase servidor(TestEngine::Postgres, TempDatabase::Content::ProductSchema);
    servidor.exec({"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)",
                   "INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, "
                   "DESCRICAO, TIPO_PROCESSO, ATIVA) VALUES (1, 1, 'Desossa', 'D', 1)",
                   "INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES "
                   "('OPERADOR', 1)"});
    servidor.openAnotherSession(QStringLiteral("operador"));
    const QString banco = servidor.select(QStringLiteral("SELECT current_database() FROM DUAL"))
                              .value(0, 0)
                              .toString();
    const qint64 sessaoDoTeste =
        servidor.select(QStringLiteral("SELECT pg_backend_pid() FROM DUAL")).value(0, 0).toInt64();
    // The server's sessions seen from outside the test's database.
    platform::data::Connection observador;
    observador.setDatabase(QStringLiteral("postgres:") + testsupport::postgresAdminConninfo());
    observador.open();
    const QString outras = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                          "'%1' AND pid <> %2")
                               .arg(banco)
                               .arg(sessaoDoTeste);

    QTemporaryDir pasta;
    const QString relatorio = pasta.filePath(QStringLiteral("r13.pdf"));
    QFile ontem(relatorio);
    ASSERT_TRUE(ontem.open(QIODevice::WriteOnly));
    ontem.write("o relatório de ontem");
    ontem.close();
    struct Caso {
        const char* nome;
        QStringList argumentos;
        int sinal;
        int saida;
        int sessoes; // waiting on the table: R13 reads its legend on a second session
    };
    const QStringList r13{QStringLiteral("r13"),
                          QStringLiteral("--db"),
                          servidor.connectionText() + QStringLiteral(" user=operador"),
                          QStringLiteral("--pdf"),
                          relatorio,
                          QStringLiteral("--json"),
                          pasta.filePath(QStringLiteral("r13.json")),
                          QStringLiteral("--csv"),
                          pasta.filePath(QStringLiteral("csv/novo"))};
    const Caso casos[] = {
        {"r13, SIGTERM", r13, SIGTERM, 143, 2},
        {"r13, SIGINT", r13, SIGINT, 130, 2},
        // The terminal closed or the SSH session dropped.
        {"r13, SIGHUP", r13, SIGHUP, 129, 2},
        {"sql, SIGINT",
         {QStringLiteral("sql"), QStringLiteral("--db"), servidor.connectionText(),
          QStringLiteral("SELECT COUNT(*) FROM KORVA_PEC.PESAGEM_DESOSSA")},
         SIGINT,
         130,
         1},
    };
    const auto antes = retrato(pasta.path());
    for (const Caso& caso : casos) {
        // The report's table is held by the test: the run's statement waits on the server
        // until it is cancelled.
        servidor.exec({"BEGIN", "LOCK TABLE KORVA_PEC.PESAGEM_DESOSSA IN ACCESS EXCLUSIVE MODE"});
        QProcess cli;
        cli.start(QStringLiteral(KORVA_CLI_PATH), caso.argumentos);
        ASSERT_TRUE(cli.waitForStarted());
        const bool esperando = esperaAte([&] {
            return cli.state() != QProcess::Running ||
                   numero(observador, outras + QStringLiteral(" AND wait_event_type = 'Lock'")) ==
                       caso.sessoes;
        });
        ASSERT_TRUE(esperando && cli.state() == QProcess::Running)
            << caso.nome << ": " << cli.readAllStandardError().toStdString();
        kill(static_cast<pid_t>(cli.processId()), caso.sinal);
        ASSERT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit) << caso.nome;
        EXPECT_EQ(cli.exitCode(), caso.saida) << caso.nome;
        EXPECT_TRUE(esperaAte([&] { return numero(observador, outras) == 0; }))
            << caso.nome << ": the statement still runs on the server";
        servidor.exec({"ROLLBACK"});
        EXPECT_EQ(retrato(pasta.path()), antes) << caso.nome << ": nothing begun is left";
        QFile depois(relatorio);
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
        EXPECT_EQ(depois.readAll(), "o relatório de ontem");
    }
}

// All outputs or none, at the moment of renaming: a place that changed while the run read
// (here a later output's place turned into a folder while the run waits on the server for a
// table the test holds) is found before the first rename, and every earlier output is as it
// was, byte for byte. The first row, nothing changed, shows the run gets that far.
TEST(ExecucaoInterrompida, APlaceThatChangedDuringTheRunLeavesEveryOutputAsItWas) {
    KORVA_REQUIRE_ENGINE(TestEngine::Postgres);
    qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
    TempDatabase servidor(TestEngine::Postgres, TempDatabase::Content::ProductSchema);
    servidor.exec({"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)",
                   "INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, "
                   "DESCRICAO, TIPO_PROCESSO, ATIVA) VALUES (1, 1, 'Desossa', 'D', 1)",
                   "INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES "
                   "('OPERADOR', 1)"});
    servidor.openAnotherSession(QStringLiteral("operador"));
    const QString banco = servidor.select(QStringLiteral("SELECT current_database() FROM DUAL"))
                              .value(0, 0)
                              .toString();
    const qint64 sessaoDoTeste =
        servidor.select(QStringLiteral("SELECT pg_backend_pid() FROM DUAL")).value(0, 0).toInt64();
    platform::data::Connection observador;
    observador.setDatabase(QStringLiteral("postgres:") + testsupport::postgresAdminConninfo());
    observador.open();
    const QString esperandoTrava =
        QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = '%1' AND pid <> %2 "
                       "AND wait_event_type = 'Lock'")
            .arg(banco)
            .arg(sessaoDoTeste);

    struct Caso {
        const char* nome;
        const char* mudado; // the output whose place turns into a folder; none: nothing changes
        int saida;
    };
    const Caso casos[] = {
        {"nothing changed", nullptr, 0},
        {"the JSON's place, after the PDF's", "r13.json", 1},
        {"a CSV's place, after the PDF and the JSON", "csv/cds_Relatorio.csv", 1},
        {"the PDF's place, before the others", "r13.pdf", 1},
    };
    for (const Caso& caso : casos) {
        QTemporaryDir pasta;
        ASSERT_TRUE(QDir().mkdir(pasta.filePath(QStringLiteral("csv"))));
        for (const char* nome : {"r13.pdf", "r13.json", "csv/cds_Relatorio.csv"}) {
            QFile ontem(pasta.filePath(QString::fromLatin1(nome)));
            ASSERT_TRUE(ontem.open(QIODevice::WriteOnly));
            ontem.write(QByteArray("o de ontem: ") + nome);
        }
        auto antes = retrato(pasta.path());
        servidor.exec({"BEGIN", "LOCK TABLE KORVA_PEC.PESAGEM_DESOSSA IN ACCESS EXCLUSIVE MODE"});
        QProcess cli;
        cli.start(QStringLiteral(KORVA_CLI_PATH),
                  {QStringLiteral("r13"), QStringLiteral("--db"),
                   servidor.connectionText() + QStringLiteral(" user=operador"),
                   QStringLiteral("--pdf"), pasta.filePath(QStringLiteral("r13.pdf")),
                   QStringLiteral("--json"), pasta.filePath(QStringLiteral("r13.json")),
                   QStringLiteral("--csv"), pasta.filePath(QStringLiteral("csv"))});
        ASSERT_TRUE(cli.waitForStarted());
        const bool esperando = esperaAte([&] {
            // The report's statement and its legend's.
            return cli.state() != QProcess::Running || numero(observador, esperandoTrava) == 2;
        });
        ASSERT_TRUE(esperando && cli.state() == QProcess::Running)
            << caso.nome << ": " << cli.readAllStandardError().toStdString();
        // Every temporary is made; the renames are still to come.
        if (caso.mudado != nullptr) {
            const QString lugar = pasta.filePath(QString::fromLatin1(caso.mudado));
            ASSERT_TRUE(QFile::remove(lugar));
            ASSERT_TRUE(QDir().mkdir(lugar));
            antes[caso.mudado] = "pasta";
        }
        servidor.exec({"ROLLBACK"});
        ASSERT_TRUE(cli.waitForFinished(60000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_EQ(cli.exitCode(), caso.saida) << caso.nome << ": " << err.toStdString();
        if (caso.mudado == nullptr) {
            EXPECT_NE(retrato(pasta.path()), antes) << "the run replaced its outputs";
            continue;
        }
        EXPECT_TRUE(err.contains(pasta.filePath(QString::fromLatin1(caso.mudado))))
            << caso.nome << ": " << err.toStdString();
        EXPECT_EQ(retrato(pasta.path()), antes)
            << caso.nome << ": every other output as it was, nothing beside";
    }
}

} // namespace
