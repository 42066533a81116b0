#include "SqliteConnection.h"

#include "SqliteColumnTypes.h"
#include "SqliteFailureText.h"
#include "SqliteOracleFunctions.h"
#include "platform/data/DatabaseError.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <utility>

namespace platform::data {

namespace {

QString sqlLiteral(QString text) {
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

// Finalises a statement on every way out.
struct StatementGuard {
    sqlite3_stmt* stmt = nullptr;
    ~StatementGuard() { sqlite3_finalize(stmt); }
};

bool onlyTriviaLeft(const char* tail) {
    const QString rest = QString::fromUtf8(tail);
    for (const SqlToken& token : tokenizeSql(rest)) {
        if (!token.isTrivia() && !token.isSymbol(QLatin1Char(';'))) {
            return false;
        }
    }
    return true;
}

// Reads the cells of one column. A report's rows repeat the same texts row after row (the
// line, the order, the habilitation): a text equal to the one above shares its string rather
// than converting and allocating it again.
class ColumnReader {
public:
    Value read(sqlite3_stmt* stmt, int column) {
        switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return Value::int64(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT:
            return Value::float64(sqlite3_column_double(stmt, column));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
            // Oracle has no empty text: it is null there, so it is null here too.
            if (bytes == 0) {
                return Value::null();
            }
            if (!m_lastText.isNull() && std::string_view(text, bytes) == m_lastBytes) {
                return m_lastText;
            }
            m_lastBytes.assign(text, bytes);
            m_lastText = Value::text(QString::fromUtf8(text, static_cast<qsizetype>(bytes)));
            return m_lastText;
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
            return Value::blob(QByteArray(data, sqlite3_column_bytes(stmt, column)));
        }
        default:
            return Value::null();
        }
    }

private:
    std::string m_lastBytes;
    Value m_lastText; // null until the column gives a text
};

} // namespace

const QStringList& SqliteConnection::schemaNames() {
    static const QStringList names = {QStringLiteral("KORVA"),     QStringLiteral("KORVA_PEC"),
                                      QStringLiteral("KORVA_PCP"), QStringLiteral("KORVA_MAT"),
                                      QStringLiteral("KORVA_FIS"), QStringLiteral("KORVA_VEN"),
                                      QStringLiteral("KORVA_FIN")};
    return names;
}

SqliteConnection::SqliteConnection(const Options& options)
    : m_userName(options.userName)
    , m_database(options.path)
    , m_dialect(Dialect::create(Dialect::Engine::Sqlite, options.routines)) {
    if (options.path.isEmpty()) {
        throw DatabaseError(QStringLiteral("Caminho do banco de dados SQLite não informado."));
    }
    // An SQLite URI is taken as written, so its options (mode=ro: read-only) reach the file
    // and each of its attachments; anything else is a path.
    const bool uri = options.path.startsWith(QLatin1String("file:"));
    const QString location = uri ? options.path : QFileInfo(options.path).absoluteFilePath();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    if (options.createIfMissing) {
        flags |= SQLITE_OPEN_CREATE;
    }
    if (sqlite3_open_v2(location.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        const QString told = failureText(message);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(told.isEmpty() ? QStringLiteral("Não foi possível abrir \"%1\": %2")
                                                 .arg(options.path, message)
                                           : told);
    }
    try {
        sqlite3_busy_timeout(m_db, 10000);
        sqlite3_extended_result_codes(m_db, 1);
        // Reading the schema now turns "not a database" into an error at connect time.
        executeScript(QStringLiteral("PRAGMA schema_version"));
        for (const QString& schema : schemaNames()) {
            executeScript(
                QStringLiteral("ATTACH DATABASE %1 AS %2").arg(sqlLiteral(location), schema));
        }
        // Oracle compares text with case in LIKE as everywhere else.
        executeScript(QStringLiteral("PRAGMA case_sensitive_like = ON"));
        executeScript(QStringLiteral("PRAGMA foreign_keys = ON"));
        executeScript(QStringLiteral("CREATE TEMP VIEW DUAL AS SELECT 'X' AS DUMMY"));
        registerOracleFunctions(*this);
    } catch (const DatabaseError& error) {
        // A failure already told in full (not a database, locked, ...) goes as it is.
        const bool told = !failureText(QString::fromUtf8(sqlite3_errmsg(m_db))).isEmpty();
        sqlite3_close(m_db);
        m_db = nullptr;
        if (told) {
            throw;
        }
        throw DatabaseError(
            QStringLiteral("Não foi possível abrir \"%1\": %2").arg(options.path, error.message()));
    }
}

SqliteConnection::~SqliteConnection() {
    m_prepared.finalizeAll();
    // Statements that installed routines keep prepared are finalised with the connection.
    while (sqlite3_stmt* stmt = sqlite3_next_stmt(m_db, nullptr)) {
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(m_db);
}

QString SqliteConnection::failureText(const QString& engineText) const {
    return sqliteFailureText(sqlite3_extended_errcode(m_db), sqlite3_system_errno(m_db),
                             engineText, m_database);
}

void SqliteConnection::fail(const QString& context) const {
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    const QString told = failureText(message);
    if (!told.isEmpty()) {
        throw DatabaseError(told);
    }
    throw DatabaseError(context.isEmpty() ? message : context + QStringLiteral(": ") + message);
}

void SqliteConnection::executeScript(const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error != nullptr ? error : "");
        sqlite3_free(error);
        const QString told = failureText(message);
        throw DatabaseError(told.isEmpty() ? message : told);
    }
}

sqlite3_stmt* SqliteConnection::prepare(const QString& sql) {
    return prepare(sql.toUtf8());
}

sqlite3_stmt* SqliteConnection::prepare(const QByteArray& utf8) {
    StatementGuard guard;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &guard.stmt,
                           &tail) != SQLITE_OK) {
        fail({});
    }
    if (guard.stmt == nullptr) {
        throw DatabaseError(QStringLiteral("Instrução SQL vazia."));
    }
    if (tail != nullptr && !onlyTriviaLeft(tail)) {
        throw DatabaseError(QStringLiteral("Só uma instrução SQL pode ser executada por vez."));
    }
    return std::exchange(guard.stmt, nullptr);
}

void SqliteConnection::bind(sqlite3_stmt* stmt, const std::vector<BoundParameter>& parameters) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const int placeholders = sqlite3_bind_parameter_count(stmt);
    for (int i = 0; i < static_cast<int>(parameters.size()) && i < placeholders; ++i) {
        const BoundParameter& p = parameters[static_cast<std::size_t>(i)];
        const int index = i + 1;
        int rc = SQLITE_OK;
        if (p.value.isNullOrEmpty()) {
            rc = sqlite3_bind_null(stmt, index);
        } else {
            switch (p.type) {
            case ParameterType::Float:
                rc = sqlite3_bind_double(stmt, index, p.value.toDouble());
                break;
            case ParameterType::Integer:
                rc = sqlite3_bind_int64(stmt, index, p.value.toInt64());
                break;
            case ParameterType::Date:
            case ParameterType::DateTime: {
                const QTime time =
                    p.type == ParameterType::Date ? QTime(0, 0) : p.value.timeValue();
                const QByteArray text =
                    Value::dateTime(p.value.dateValue(), time).toString().toUtf8();
                rc = sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            case ParameterType::Blob: {
                const QByteArray blob = p.value.toBlob();
                rc = sqlite3_bind_blob(stmt, index, blob.constData(), static_cast<int>(blob.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            case ParameterType::Text:
            case ParameterType::Unknown: {
                const QByteArray text = p.value.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) {
            fail({});
        }
    }
}

void SqliteConnection::executeBatch(const QString& sql,
                                    const std::vector<std::vector<BoundParameter>>& rows) {
    StatementGuard guard{prepare(sql)};
    // A batch is all or nothing, inside or outside the caller's transaction.
    executeScript(QStringLiteral("SAVEPOINT korva_lote"));
    try {
        for (const auto& row : rows) {
            bind(guard.stmt, row);
            const int rc = sqlite3_step(guard.stmt);
            if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
                fail({});
            }
        }
    } catch (...) {
        sqlite3_reset(guard.stmt);
        // A full disk or an I/O error makes SQLite roll the whole transaction back, savepoint
        // included: undo the batch only when there is still something to undo, and report the
        // error that stopped it rather than one from the undoing.
        if (sqlite3_get_autocommit(m_db) == 0) {
            try {
                executeScript(QStringLiteral("ROLLBACK TO korva_lote; RELEASE korva_lote"));
            } catch (const DatabaseError&) {
                // The batch's own error follows.
            }
        }
        throw;
    }
    sqlite3_reset(guard.stmt);
    executeScript(QStringLiteral("RELEASE korva_lote"));
}

StatementResult SqliteConnection::execute(const QString& sql,
                                          const std::vector<BoundParameter>& parameters) {
    // Taken from the statements kept, or prepared; on every way out kept again when it returns
    // no rows, finalised otherwise: a query's columns are read before it steps, when a
    // statement prepared before a change of its tables still has the old ones.
    struct Kept {
        SqlitePreparedStatements& store;
        QByteArray text;
        sqlite3_stmt* stmt;
        ~Kept() {
            if (sqlite3_column_count(stmt) == 0) {
                store.keep(std::move(text), stmt);
            } else {
                sqlite3_finalize(stmt);
            }
        }
    };
    QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = m_prepared.take(utf8);
    if (statement == nullptr) {
        statement = prepare(utf8);
    }
    Kept guard{m_prepared, std::move(utf8), statement};
    bind(guard.stmt, parameters);

    StatementResult result;
    const int columnCount = sqlite3_column_count(guard.stmt);
    result.hasRows = columnCount > 0;
    std::vector<ColumnReader> readers(static_cast<std::size_t>(columnCount));
    std::vector<ColumnEvidence> evidence;
    evidence.reserve(static_cast<std::size_t>(columnCount));
    for (int c = 0; c < columnCount; ++c) {
        const char* declared = sqlite3_column_decltype(guard.stmt, c);
        evidence.emplace_back(declared != nullptr ? QString::fromUtf8(declared) : QString());
    }
    for (;;) {
        const int rc = sqlite3_step(guard.stmt);
        if (rc == SQLITE_DONE) {
            break;
        }
        if (rc != SQLITE_ROW) {
            fail({});
        }
        for (int c = 0; c < columnCount; ++c) {
            const auto column = static_cast<std::size_t>(c);
            result.cells.push_back(readers[column].read(guard.stmt, c));
            evidence[column].add(result.cells.back());
        }
        spillFullBlock(result, columnCount);
    }
    spillRest(result);
    result.rowsAffected = result.hasRows ? 0 : sqlite3_changes64(m_db);
    result.columns.reserve(static_cast<std::size_t>(columnCount));
    for (int c = 0; c < columnCount; ++c) {
        result.columns.push_back(evidence[static_cast<std::size_t>(c)].describe(
            QString::fromUtf8(sqlite3_column_name(guard.stmt, c))));
    }
    return result;
}

} // namespace platform::data
