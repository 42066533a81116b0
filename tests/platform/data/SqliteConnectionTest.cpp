#include "TempDatabase.h"
#include "platform/data/Clock.h"
#include "platform/data/DatabaseError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::data::Clock;
using platform::data::Connection;
using platform::data::DatabaseError;
using platform::data::FieldType;
using platform::data::Query;
using platform::data::Value;
using platform::data::ValueKind;
using testsupport::TempDatabase;

namespace {

std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DatabaseError& error) {
        return error.message().toStdString();
    }
    return "no error";
}

TEST(SqliteOpen, AMissingFileIsAnErrorAndIsNotCreated) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nao-existe.db"));
    Connection connection;
    connection.setDatabase(QStringLiteral("sqlite:") + path);
    const std::string message = errorOf([&] { connection.open(); });
    EXPECT_NE(message.find("unable to open database file"), std::string::npos) << message;
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(connection.isOpen());
}

TEST(SqliteOpen, AFileThatIsNotADatabaseIsAnError) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("texto.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    Connection connection;
    connection.setDatabase(QStringLiteral("sqlite:") + path);
    const std::string message = errorOf([&] { connection.open(); });
    EXPECT_NE(message.find("file is not a database"), std::string::npos) << message;
}

TEST(SqliteOpen, AnOracleIdentifierIsRefusedWithAClearMessage) {
    Connection connection;
    connection.setDatabase(QStringLiteral("PRODUCAO"));
    const std::string message = errorOf([&] { connection.open(); });
    EXPECT_NE(message.find("Oracle"), std::string::npos) << message;
}

TEST(SqliteOpen, AFailingAfterConnectStepClosesTheConnectionAndTravelsOn) {
    TempDatabase db;
    Connection connection;
    connection.setDatabase(db.connectionText());
    connection.setAfterConnect([](Connection& c) {
        Query query(&c);
        query.setSql(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ERRADA"));
        query.execSql();
    });
    const std::string message = errorOf([&] { connection.open(); });
    EXPECT_NE(message.find("ORA-01924"), std::string::npos) << message;
    EXPECT_FALSE(connection.isOpen());
}

TEST(SqliteSchemas, EverySchemaNameReachesTheSameFile) {
    TempDatabase db;
    db.exec({QStringLiteral("CREATE TABLE REGISTRO_ABATE (ID NUMBER(10) PRIMARY KEY)"),
             QStringLiteral("INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID) VALUES (1)")});
    for (const char* schema :
         {"KORVA", "KORVA_PEC", "KORVA_PCP", "KORVA_MAT", "KORVA_FIS", "KORVA_VEN", "KORVA_FIN"}) {
        const auto result = db.select(
            QStringLiteral("SELECT COUNT(*) N FROM %1.REGISTRO_ABATE").arg(QLatin1String(schema)));
        EXPECT_EQ(result.value(0, 0).toInt64(), 1) << schema;
    }
    EXPECT_EQ(db.select(QStringLiteral("SELECT DUMMY FROM DUAL")).value(0, 0).toString(),
              QStringLiteral("X"));
}

// A full database (capped here by max_page_count, as a full disk would) makes SQLite roll the
// whole transaction back, the batch's savepoint with it: the error reported is the one that
// stopped the batch, inside the caller's transaction or outside any.
TEST(SqliteBatch, AFullDatabaseReportsThatItIsFull) {
    using platform::data::BoundParameter;
    using platform::data::ParameterType;
    for (const bool insideTransaction : {false, true}) {
        TempDatabase db;
        auto& engine = db.connection().engine();
        engine.executeScript(QStringLiteral("CREATE TABLE T (B BLOB)"));
        const auto pages = engine.execute(QStringLiteral("PRAGMA page_count"), {});
        engine.executeScript(
            QStringLiteral("PRAGMA max_page_count = %1").arg(pages.cells.front().toInt64() + 8));
        if (insideTransaction) {
            engine.executeScript(QStringLiteral("BEGIN"));
        }
        const std::vector<std::vector<BoundParameter>> rows(
            64, {{ParameterType::Blob, Value::blob(QByteArray(16 * 1024, 'x'))}});
        const std::string message = errorOf(
            [&] { engine.executeBatch(QStringLiteral("INSERT INTO T VALUES (?1)"), rows); });
        EXPECT_NE(message.find("full"), std::string::npos) << insideTransaction << ": " << message;
        EXPECT_EQ(db.select(QStringLiteral("SELECT COUNT(*) FROM T")).value(0, 0).toInt64(), 0);
    }
}

} // namespace
