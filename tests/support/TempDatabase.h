#pragma once

#include "TestEngine.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A new database, with an open connection to it that speaks to the product database (its
// routines and key lists installed): a file in a temporary folder on the embedded engine, a
// database of its own on the server (dropped afterwards). The first connection is the
// database's owner; other sessions log in as plant users with the application's role.
class TempDatabase {
public:
    enum class Content { Empty, ProductSchema };

    explicit TempDatabase(Content content = Content::Empty, TestEngine engine = TestEngine::Sqlite);
    TempDatabase(TestEngine engine, Content content)
        : TempDatabase(content, engine) {}
    ~TempDatabase();
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    TestEngine engine() const { return m_engine; }
    QString connectionText() const;
    // The same database on the server's streaming replica (a read-only hot standby), once the
    // replica has replayed everything written so far; empty on the embedded engine or when the
    // cluster has no replica (KORVA_TEST_POSTGRES_REPLICA unset).
    QString replicaConnectionText() const;
    platform::data::Connection& connection() { return *m_connection; }

    // Another session on the same database as a plant user (on the server: a login role of
    // that name, made if missing, with the application's role enabled when the schema has it).
    std::unique_ptr<platform::data::Connection>
    openAnotherSession(const QString& userName = QStringLiteral("OPERADOR")) const;

    // Runs statements that return nothing, one per list item, as the owner.
    void exec(const QStringList& statements);
    void exec(std::initializer_list<const char*> statements);
    // Opens a query and returns its result.
    platform::data::DataSet select(const QString& sql);

private:
    std::unique_ptr<platform::data::Connection> connect(const QString& userName) const;

    TestEngine m_engine;
    Content m_content;
    QTemporaryDir m_dir;
    QString m_serverDatabase;
    std::unique_ptr<platform::data::Connection> m_connection;
};

} // namespace testsupport
