#include "Connection.h"

#include "DatabaseError.h"
#include "postgres/PostgresConnection.h"
#include "sqlite/SqliteConnection.h"

namespace platform::data {

Connection::Connection() = default;
Connection::~Connection() = default;

void Connection::setParameter(const QString& name, const QString& value) {
    for (auto& [key, existing] : m_parameters) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            existing = value;
            return;
        }
    }
    m_parameters.emplace_back(name, value);
}

QString Connection::parameter(const QString& name) const {
    for (const auto& [key, value] : m_parameters) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

std::unique_ptr<Connection> Connection::openSibling() const {
    auto other = std::make_unique<Connection>();
    other->m_database = m_database;
    other->m_userName = m_userName;
    other->m_password = m_password;
    other->m_parameters = m_parameters;
    other->m_afterConnect = m_afterConnect;
    other->m_sessionSetups = m_sessionSetups;
    other->m_routines = m_routines;
    other->m_rowsInMemory = m_rowsInMemory;
    other->open();
    return other;
}

void Connection::open() {
    if (isOpen()) {
        return;
    }
    static const QLatin1String sqlitePrefix("sqlite:");
    static const QLatin1String postgresPrefix("postgres:");
    if (m_database.startsWith(sqlitePrefix, Qt::CaseInsensitive)) {
        SqliteConnection::Options options;
        options.path = m_database.mid(sqlitePrefix.size());
        options.userName = m_userName;
        options.createIfMissing = m_createIfMissing;
        options.routines = m_routines;
        m_engine = std::make_unique<SqliteConnection>(options);
    } else if (m_database.startsWith(postgresPrefix, Qt::CaseInsensitive)) {
        PostgresConnection::Options options;
        options.conninfo = m_database.mid(postgresPrefix.size());
        options.userName = m_userName;
        options.password = m_password;
        options.routines = m_routines;
        m_engine = std::make_unique<PostgresConnection>(options);
    } else if (m_database.trimmed().isEmpty()) {
        throw DatabaseError(QStringLiteral("Banco de dados não informado."));
    } else {
        throw DatabaseError(
            QStringLiteral("O banco de dados \"%1\" não começa por sqlite: nem por postgres: "
                           "(seria o nome de um banco Oracle, e esta instalação não tem acesso a "
                           "Oracle): use sqlite:CAMINHO ou postgres:CONEXAO.")
                .arg(m_database));
    }
    m_engine->setRowsInMemory(m_rowsInMemory);
    try {
        for (const SessionSetup& setup : m_sessionSetups) {
            setup(*m_engine);
        }
        if (m_afterConnect) {
            m_afterConnect(*this);
        }
    } catch (...) {
        close();
        throw;
    }
}

void Connection::setRowsInMemory(qsizetype rows) {
    m_rowsInMemory = std::max<qsizetype>(0, rows);
    if (m_engine) {
        m_engine->setRowsInMemory(m_rowsInMemory);
    }
}

void Connection::close() {
    m_engine.reset();
}

EngineConnection& Connection::engine() {
    if (!m_engine) {
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    }
    return *m_engine;
}

const Dialect& Connection::dialect() {
    return engine().dialect();
}

} // namespace platform::data
