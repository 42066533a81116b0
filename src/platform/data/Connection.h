#pragma once

#include "Dialect.h"
#include "EngineConnection.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::data {

// The database connection: where to connect, as whom, free NAME=VALUE parameters, and a
// step that runs every time it connects. The database text chooses the engine:
// "sqlite:PATH" (embedded), "postgres:CONNINFO" (server); anything else is an Oracle
// connect identifier.
class Connection {
public:
    using AfterConnect = std::function<void(Connection&)>;
    using SessionSetup = std::function<void(EngineConnection&)>;

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setDatabase(const QString& database) { m_database = database; }
    const QString& database() const { return m_database; }
    void setUserName(const QString& userName) { m_userName = userName; }
    const QString& userName() const { return m_userName; }
    void setPassword(const QString& password) { m_password = password; }
    const QString& password() const { return m_password; }

    // Free parameters; names match without regard to case. Absent reads as the empty text.
    void setParameter(const QString& name, const QString& value);
    QString parameter(const QString& name) const;

    void setAfterConnect(AfterConnect afterConnect) { m_afterConnect = std::move(afterConnect); }
    // Runs on every new engine session before the after-connect step: where the database's
    // own objects live in the client (the embedded engine), this installs them.
    void addSessionSetup(SessionSetup setup) { m_sessionSetups.push_back(std::move(setup)); }
    // The database's routines that query texts call by their Oracle names.
    void setRoutines(std::vector<RoutineName> routines) { m_routines = std::move(routines); }
    // An embedded database file is created only when a command asks for it.
    void setCreateIfMissing(bool create) { m_createIfMissing = create; }
    bool createIfMissing() const { return m_createIfMissing; }

    // Rows of a result held in memory; a longer result is kept in a temporary file (see
    // EngineConnection::setRowsInMemory). Applies to the open session and to later ones.
    void setRowsInMemory(qsizetype rows);
    qsizetype rowsInMemory() const { return m_rowsInMemory; }

    // Connects and runs the after-connect step; when that step fails the connection is
    // closed again and its error travels on.
    void open();
    void close();
    // Another session on the same database, as the same user, with the same parameters and
    // steps, opened: for a statement that runs beside this session's, on another thread. What
    // was written to this session after it connected (key lists) is not in the other.
    std::unique_ptr<Connection> openSibling() const;
    bool isOpen() const { return m_engine != nullptr; }

    // Throws DatabaseError when not open.
    EngineConnection& engine();
    // The open session's canceller (see EngineConnection::canceller), or none when closed.
    StatementCanceller* canceller() { return m_engine ? m_engine->canceller() : nullptr; }
    const Dialect& dialect();

private:
    QString m_database;
    QString m_userName;
    QString m_password;
    std::vector<std::pair<QString, QString>> m_parameters;
    AfterConnect m_afterConnect;
    std::vector<SessionSetup> m_sessionSetups;
    std::vector<RoutineName> m_routines;
    bool m_createIfMissing = false;
    qsizetype m_rowsInMemory = EngineConnection::kDefaultRowsInMemory;
    std::unique_ptr<EngineConnection> m_engine;
};

} // namespace platform::data
