#include "TempDatabase.h"
#include "platform/data/DatabaseError.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using platform::data::Connection;
using platform::data::DatabaseError;
using platform::data::Query;
using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

class PostgresFailures : public ::testing::Test {
protected:
    void SetUp() override { KORVA_REQUIRE_ENGINE(TestEngine::Postgres); }

    static std::string openError(Connection& connection) {
        try {
            connection.open();
        } catch (const DatabaseError& error) {
            return error.message().toStdString();
        }
        return "no error";
    }
};

// The server's own message, and never the password that was refused.
TEST_F(PostgresFailures, AWrongPasswordIsRefusedWithoutShowingIt) {
    TempDatabase db(TestEngine::Postgres, TempDatabase::Content::Empty);
    db.exec(
        {"DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_senha') THEN "
         "CREATE ROLE korva_senha LOGIN PASSWORD 'certa'; END IF; END $$"});
    Connection connection;
    connection.setDatabase(db.connectionText());
    connection.setUserName(QStringLiteral("korva_senha"));
    connection.setPassword(QStringLiteral("SenhaErrada123"));
    const std::string message = openError(connection);
    EXPECT_NE(message.find("usuário korva_senha): a senha do usuário foi recusada (PostgreSQL: "),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("password authentication failed"), std::string::npos) << message;
    EXPECT_EQ(message.find("SenhaErrada123"), std::string::npos) << message;
    EXPECT_FALSE(connection.isOpen());

    connection.setPassword(QStringLiteral("certa"));
    EXPECT_NO_THROW(connection.open());
}

TEST_F(PostgresFailures, AnUnknownDatabaseOrHostFailsWithoutHanging) {
    // Where it tried and why, in Portuguese, then libpq's own text in parentheses.
    struct Case {
        QString database;
        const char* where;
        const char* why;
    };
    const Case cases[] = {
        {QStringLiteral("postgres:%1 dbname=nao_existe").arg(testsupport::postgresAdminConninfo()),
         "banco nao_existe", "): o banco não existe nesse servidor (PostgreSQL: "},
        {QStringLiteral("postgres:host=servidor-que-nao-existe.invalid dbname=x connect_timeout=5"),
         "(servidor-que-nao-existe.invalid:", "o nome do servidor não foi encontrado (PostgreSQL: "},
        {QStringLiteral("postgres:host=/nao-existe port=5999 dbname=x"), "(/nao-existe:5999, banco x",
         "o servidor não aceita conexões nesse endereço"},
    };
    for (const Case& c : cases) {
        Connection connection;
        connection.setDatabase(c.database);
        QElapsedTimer timer;
        timer.start();
        const std::string message = openError(connection);
        EXPECT_EQ(message.rfind("Não foi possível conectar ao servidor PostgreSQL (", 0), 0u)
            << message;
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << message;
        EXPECT_LT(timer.elapsed(), 30000) << "gave up within the connect timeout";
    }
}

TEST_F(PostgresFailures, AServerThatGoesAwayMidSessionIsAnErrorNotACrash) {
    TempDatabase db(TestEngine::Postgres, TempDatabase::Content::Empty);
    auto session = db.openAnotherSession(QStringLiteral("operador"));
    Query pid(session.get());
    pid.setSql(QStringLiteral("SELECT pg_backend_pid() P FROM DUAL"));
    pid.open();
    db.exec({QStringLiteral("SELECT pg_terminate_backend(%1)")
                 .arg(pid.result().value(0, 0).toInt64())});
    Query after(session.get());
    after.setSql(QStringLiteral("SELECT 1 FROM DUAL"));
    EXPECT_THROW(after.open(), DatabaseError);
    std::vector<std::vector<platform::data::BoundParameter>> rows(3);
    EXPECT_THROW(session->engine().executeBatch(QStringLiteral("SELECT 1"), rows), DatabaseError);
}

// A batch whose row ends its own session: the server's reason is reported, not the closed
// connection the client notices afterwards.
TEST_F(PostgresFailures, ABatchThatLosesTheConnectionKeepsTheFirstError) {
    TempDatabase db(TestEngine::Postgres, TempDatabase::Content::Empty);
    auto session = db.openAnotherSession(QStringLiteral("operador"));
    const std::vector<std::vector<platform::data::BoundParameter>> rows(3);
    try {
        session->engine().executeBatch(
            QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"), rows);
        FAIL() << "the session ended without an error";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("terminating connection")))
            << error.message().toStdString();
    }
}

} // namespace
