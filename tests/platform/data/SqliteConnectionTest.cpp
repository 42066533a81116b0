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

// Column types as the session's mapping rules give them.
TEST(SqliteTypes, DeclaredColumnsFollowTheMappingRules) {
    TempDatabase db;
    db.exec(
        {QStringLiteral("CREATE TABLE T (P2 NUMBER(2), P3 NUMBER(3), P4 NUMBER(4,0), "
                        "P5 NUMBER(5), P8 NUMBER(8), P9 NUMBER(9), P12 NUMBER(12), "
                        "S NUMBER(10,3), F NUMBER, D DATE, V VARCHAR2(40), B BLOB)"),
         QStringLiteral("INSERT INTO T VALUES (12, 123, 1234, 12345, 12345678, 123456789, "
                        "123456789012, 1234.5, 0.25, '2026-03-04 05:06:07', 'texto', x'00ff')")});
    const auto result = db.select(QStringLiteral("SELECT * FROM T"));
    struct Expected {
        const char* name;
        FieldType type;
        ValueKind kind;
        const char* text;
    };
    const Expected expected[] = {
        {"P2", FieldType::Int8, ValueKind::Int8, "12"},
        {"P3", FieldType::Int16, ValueKind::Int16, "123"},
        {"P4", FieldType::Int16, ValueKind::Int16, "1234"},
        {"P5", FieldType::Int32, ValueKind::Int32, "12345"},
        {"P8", FieldType::Int32, ValueKind::Int32, "12345678"},
        {"P9", FieldType::Decimal, ValueKind::Decimal, "123456789"},
        {"P12", FieldType::Decimal, ValueKind::Decimal, "123456789012"},
        {"S", FieldType::Float64, ValueKind::Float64, "1234.5"},
        {"F", FieldType::Float64, ValueKind::Float64, "0.25"},
        {"D", FieldType::DateTime, ValueKind::DateTime, "2026-03-04 05:06:07"},
        {"V", FieldType::Text, ValueKind::Text, "texto"},
        {"B", FieldType::Blob, ValueKind::Blob, "00ff"},
    };
    ASSERT_EQ(result.fieldCount(), static_cast<int>(std::size(expected)));
    for (int c = 0; c < result.fieldCount(); ++c) {
        const Expected& e = expected[c];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(result.field(c).name.toStdString(), e.name);
        EXPECT_EQ(result.field(c).type, e.type);
        EXPECT_EQ(result.value(0, c).kind(), e.kind);
        EXPECT_EQ(result.value(0, c).toString().toStdString(), e.text);
    }
    EXPECT_EQ(result.field(10).size, 40);
}

TEST(SqliteTypes, ExpressionsTakeTheTypeTheirValuesShow) {
    TempDatabase db;
    const auto result = db.select(QStringLiteral(
        "SELECT COUNT(*) N, 1.5 F, TRUNC(TO_DATE('04/03/2026', 'DD/MM/YYYY')) D, 'a' T, NULL Z, "
        "'' E FROM DUAL"));
    EXPECT_EQ(result.field(0).type, FieldType::Int64);
    EXPECT_EQ(result.field(1).type, FieldType::Float64);
    EXPECT_EQ(result.field(2).type, FieldType::DateTime);
    EXPECT_EQ(result.value(0, 2).toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    EXPECT_EQ(result.field(3).type, FieldType::Text);
    EXPECT_TRUE(result.value(0, 4).isNull());
    EXPECT_TRUE(result.value(0, 5).isNull()) << "Oracle has no empty text";
}

TEST(SqliteTypes, AUnionWhoseLaterBranchesOutgrowTheFirstDeclarationWidens) {
    TempDatabase db;
    db.exec({QStringLiteral("CREATE TABLE T (P3 NUMBER(3))"),
             QStringLiteral("INSERT INTO T VALUES (7)")});
    const auto result =
        db.select(QStringLiteral("SELECT P3 FROM T UNION ALL SELECT 4.5 FROM DUAL"));
    EXPECT_EQ(result.field(0).type, FieldType::Float64);
    EXPECT_DOUBLE_EQ(result.value(1, 0).toDouble(), 4.5);
}

TEST(SqliteBinding, ParametersBindWithTheirSettersType) {
    TempDatabase db;
    db.exec({QStringLiteral("CREATE TABLE T (ID NUMBER(5), QUANDO DATE, NOME VARCHAR2(20))"),
             QStringLiteral("INSERT INTO T VALUES (1, '2026-03-04 00:00:00', 'um')"),
             QStringLiteral("INSERT INTO T VALUES (2, '2026-03-04 23:59:59', 'dois')"),
             QStringLiteral("INSERT INTO T VALUES (3, '2026-03-05 00:00:00', NULL)")});
    Query query(&db.connection());
    // The "0 means every value" idiom: a float 0 compares as a number.
    query.setSql(
        QStringLiteral("SELECT ID FROM T WHERE ID = CASE WHEN :id = 0 THEN ID ELSE :id END "
                       "AND QUANDO BETWEEN :inicio AND :fim ORDER BY ID"));
    query.paramByName(QStringLiteral("ID")).setAsFloat(0);
    query.paramByName(QStringLiteral("inicio")).setAsDate(QDate(2026, 3, 4));
    query.paramByName(QStringLiteral("fim"))
        .setAsDateTime(QDateTime(QDate(2026, 3, 4), QTime(23, 59, 59)));
    query.open();
    ASSERT_EQ(query.result().recordCount(), 2);
    EXPECT_EQ(query.result().value(1, 0).toInt64(), 2);

    query.paramByName(QStringLiteral("id")).setAsFloat(2);
    query.open();
    ASSERT_EQ(query.result().recordCount(), 1);
    EXPECT_EQ(query.result().value(0, 0).toInt64(), 2);
}

TEST(SqliteBinding, EmptyTextBindsAsNullAsInOracle) {
    TempDatabase db;
    Query query(&db.connection());
    query.setSql(
        QStringLiteral("SELECT CASE WHEN :t IS NULL THEN 'nulo' ELSE 'valor' END R FROM DUAL"));
    query.paramByName(QStringLiteral("t")).setAsString(QString());
    query.open();
    EXPECT_EQ(query.result().value(0, 0).toString(), QStringLiteral("nulo"));
}

TEST(SqliteBinding, DatesRoundTripToTheSecond) {
    TempDatabase db;
    db.exec({QStringLiteral("CREATE TABLE T (QUANDO DATE)")});
    const QDateTime when(QDate(2026, 12, 31), QTime(23, 59, 58, 900));
    Query insert(&db.connection());
    insert.setSql(QStringLiteral("INSERT INTO T (QUANDO) VALUES (:quando)"));
    insert.paramByName(QStringLiteral("quando")).setAsDateTime(when);
    EXPECT_EQ(insert.execSql(), 1);
    insert.paramByName(QStringLiteral("quando")).setAsDate(when.date());
    insert.execSql();
    const auto result = db.select(QStringLiteral("SELECT QUANDO FROM T ORDER BY QUANDO DESC"));
    EXPECT_EQ(result.value(0, 0).toDateTime(), QDateTime(when.date(), QTime(23, 59, 58)));
    EXPECT_EQ(result.value(1, 0).toDateTime(), QDateTime(when.date(), QTime(0, 0)));
}

TEST(SqliteErrors, CarryTheDriversMessage) {
    TempDatabase db;
    db.exec({QStringLiteral("CREATE TABLE T (ID NUMBER(5))")});
    struct Case {
        const char* sql;
        const char* message;
    };
    const Case cases[] = {
        {"SELEC * FROM T", "syntax error"},
        {"SELECT NAO_EXISTE FROM T", "no such column: NAO_EXISTE"},
        {"SELECT * FROM KORVA.NAO_EXISTE", "no such table: KORVA.NAO_EXISTE"},
        {"SELECT :faltou FROM DUAL", "Parâmetro \"faltou\" sem valor."},
        {"SELECT TO_NUMBER('abc') FROM DUAL", "ORA-01722"},
        {"SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", "uma instrução"},
    };
    for (const Case& c : cases) {
        Query query(&db.connection());
        query.setSql(QString::fromUtf8(c.sql));
        const std::string message = errorOf([&] { query.open(); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.sql << " -> " << message;
    }
}

TEST(SqliteClockAndUser, SysdateIsTheDatabasesClockAndUserTheLogin) {
    TempDatabase db;
    Clock::setDatabaseNow(QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30, 400)));
    const auto result =
        db.select(QStringLiteral("SELECT SYSDATE \"Data\", TRIM(USER) U FROM DUAL"));
    Clock::setDatabaseNow(std::nullopt);
    EXPECT_EQ(result.field(0).name, QStringLiteral("Data"));
    EXPECT_EQ(result.field(0).type, FieldType::DateTime);
    EXPECT_EQ(result.value(0, 0).toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30)));
    EXPECT_EQ(result.value(0, 1).toString(), QStringLiteral("OPERADOR"));
}

TEST(SqliteOrdering, NullsLastAndBytewiseTextAsOnTheServer) {
    TempDatabase db;
    db.exec({QStringLiteral("CREATE TABLE T (N VARCHAR2(5))"),
             QStringLiteral("INSERT INTO T VALUES ('b')"),
             QStringLiteral("INSERT INTO T VALUES (NULL)"),
             QStringLiteral("INSERT INTO T VALUES ('B')"),
             QStringLiteral("INSERT INTO T VALUES ('á')")});
    const auto result = db.select(QStringLiteral("SELECT N FROM T ORDER BY N NULLS LAST"));
    QStringList order;
    for (qsizetype r = 0; r < result.recordCount(); ++r) {
        order << (result.value(r, 0).isNull() ? QStringLiteral("<null>")
                                              : result.value(r, 0).toString());
    }
    EXPECT_EQ(order, (QStringList{"B", "b", "á", "<null>"}));
    EXPECT_EQ(
        db.select(QStringLiteral("SELECT COUNT(*) FROM T WHERE N LIKE 'b%'")).value(0, 0).toInt64(),
        1)
        << "LIKE keeps letter case, as Oracle's";
}

} // namespace
