#include "TempDatabase.h"
#include "platform/data/Clock.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/SqliteFailureText.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>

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

// Each failure a user meets on the embedded file says in Portuguese what failed, where (the
// file, the folder) and why, with SQLite's own text kept in parentheses; an error of the
// statement itself stays SQLite's text alone.
TEST(SqliteFailures, EachSaysWhatWhereAndWhyWithSQLitesTextInParentheses) {
    QTemporaryDir dir;
    const QString texto = dir.filePath(QStringLiteral("texto.db"));
    {
        QFile file(texto);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    TempDatabase db; // a database with a table, for the statements' cases
    db.exec({QStringLiteral("CREATE TABLE T (B BLOB)")});
    const QString arquivo = db.connectionText().mid(7);
    const auto abre = [](const QString& banco) {
        return errorOf([&] {
            Connection connection;
            connection.setDatabase(QStringLiteral("sqlite:") + banco);
            connection.open();
        });
    };
    const auto executa = [](const QString& banco, const QString& sql) {
        return errorOf([&] {
            Connection connection;
            connection.setDatabase(QStringLiteral("sqlite:") + banco);
            connection.open();
            Query query(&connection);
            query.setSql(sql);
            query.execSql();
        });
    };
    struct Caso {
        const char* nome;
        std::string mensagem;
        QStringList partes; // each in the message, in this order
    };
    const Caso casos[] = {
        {"missing file",
         abre(dir.filePath(QStringLiteral("nao-existe.db"))),
         {QStringLiteral("Não foi possível abrir o banco de dados %1: o arquivo não existe na "
                         "pasta %2.")
              .arg(dir.filePath(QStringLiteral("nao-existe.db")), dir.path()),
          QStringLiteral("(SQLite: unable to open database file)")}},
        {"missing folder",
         abre(dir.filePath(QStringLiteral("falta/demo.db"))),
         {QStringLiteral("a pasta %1 não existe.").arg(dir.filePath(QStringLiteral("falta"))),
          QStringLiteral("(SQLite: unable to open database file)")}},
        {"a folder", abre(dir.path()), {QStringLiteral("o caminho é uma pasta, não um arquivo")}},
        {"no database",
         abre(texto),
         {QStringLiteral("O arquivo %1 não é um banco de dados SQLite.").arg(texto),
          QStringLiteral("(SQLite: file is not a database)")}},
        {"read-only",
         executa(QStringLiteral("file:%1?mode=ro").arg(arquivo),
                 QStringLiteral("INSERT INTO T VALUES (NULL)")),
         {QStringLiteral("O banco de dados %1 só pode ser lido").arg(arquivo),
          QStringLiteral("(SQLite: attempt to write a readonly database)")}},
        {"incomplete statement",
         executa(arquivo, QStringLiteral("SELECT (1 +")),
         {QStringLiteral("A instrução SQL está incompleta"),
          QStringLiteral("(SQLite: incomplete input)")}},
        {"the statement's own error", executa(arquivo, QStringLiteral("SELECT * FROM NADA")),
         {QStringLiteral("no such table: NADA")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString mensagem = QString::fromStdString(caso.mensagem);
        qsizetype desde = 0;
        for (const QString& parte : caso.partes) {
            const qsizetype onde = mensagem.indexOf(parte, desde);
            EXPECT_GE(onde, 0) << parte.toStdString() << "\n" << caso.mensagem;
            desde = std::max<qsizetype>(desde, onde);
        }
    }
    EXPECT_EQ(executa(arquivo, QStringLiteral("SELECT * FROM NADA")), "no such table: NADA");

    // A full disk, a lock held past the wait, an I/O error: the system's reason and where.
    using platform::data::sqliteFailureText;
    const QString cheio = sqliteFailureText(SQLITE_FULL, 0, QStringLiteral("database or disk is full"),
                                            arquivo);
    EXPECT_TRUE(cheio.startsWith(
        QStringLiteral("Não há espaço em disco para o banco de dados %1 ou para os arquivos "
                       "temporários do SQLite na pasta ")
            .arg(arquivo)))
        << cheio.toStdString();
    EXPECT_TRUE(cheio.endsWith(QStringLiteral("(SQLite: database or disk is full)")));
    const QString bloqueado =
        sqliteFailureText(SQLITE_BUSY, 0, QStringLiteral("database is locked"), arquivo);
    EXPECT_TRUE(bloqueado.startsWith(
        QStringLiteral("O banco de dados %1 está bloqueado por outro programa").arg(arquivo)));
    EXPECT_TRUE(bloqueado.endsWith(QStringLiteral("(SQLite: database is locked)")));
    const QString leitura =
        sqliteFailureText(SQLITE_IOERR_READ, EIO, QStringLiteral("disk I/O error"),
                          QStringLiteral("file:%1?mode=ro").arg(arquivo));
    EXPECT_EQ(leitura, QStringLiteral("Erro de leitura ou gravação no banco de dados %1: %2. "
                                      "(SQLite: disk I/O error)")
                           .arg(arquivo, QString::fromLocal8Bit(std::strerror(EIO))));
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

// A statement that writes, run again, keeps its prepared form: it still writes the values given
// each time, with more statements between two runs than are kept, and into the table as it is
// then. A query is prepared each time: its columns are read before it runs.
TEST(SqliteStatementsRunAgain, WriteTheirValuesIntoTheTableAsItIsNow) {
    TempDatabase db;
    db.exec({QStringLiteral("CREATE TABLE T (A NUMBER(10))")});
    Query grava(&db.connection());
    grava.setSql(QStringLiteral("INSERT INTO T (A) VALUES (:N)"));
    auto gravaNumero = [&](int n) {
        grava.paramByName(QStringLiteral("N")).setAsInteger(n);
        grava.execSql();
    };
    gravaNumero(1);
    gravaNumero(2);
    const QString todas = QStringLiteral("SELECT * FROM T ORDER BY 1");
    EXPECT_EQ(db.select(todas).fields().size(), 1u);
    db.exec({QStringLiteral("ALTER TABLE T ADD COLUMN B VARCHAR2(5)")});
    EXPECT_EQ(db.select(todas).fields().size(), 2u) << "the column added is read";
    gravaNumero(3);
    for (int i = 0; i < 20; ++i) {
        db.exec(QStringList{QStringLiteral("INSERT INTO T (A, B) VALUES (%1, 'o')").arg(100 + i)});
    }
    gravaNumero(4);
    const auto lidas = db.select(QStringLiteral("SELECT A FROM T WHERE A < 100 ORDER BY A"));
    ASSERT_EQ(lidas.recordCount(), 4);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(lidas.value(r, 0).toInt64(), r + 1);
    }
    db.exec({QStringLiteral("DROP TABLE T"), QStringLiteral("CREATE TABLE T (C VARCHAR2(5))")});
    grava.paramByName(QStringLiteral("N")).setAsInteger(5);
    EXPECT_THROW(grava.execSql(), DatabaseError) << "its column is gone";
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
        EXPECT_NE(message.find("Não há espaço em disco para o banco de dados"), std::string::npos)
            << insideTransaction << ": " << message;
        EXPECT_NE(message.find("(SQLite: database or disk is full)"), std::string::npos)
            << insideTransaction << ": " << message;
        EXPECT_EQ(db.select(QStringLiteral("SELECT COUNT(*) FROM T")).value(0, 0).toInt64(), 0);
    }
}

} // namespace
