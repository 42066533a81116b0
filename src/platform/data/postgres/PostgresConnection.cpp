#include "PostgresConnection.h"

#include "PostgresKeyLists.h"
#include "PostgresParameters.h"
#include "PostgresFailureText.h"
#include "platform/data/DatabaseError.h"

#include <QByteArray>
#include <cstring>
#include <optional>
#include <libpq-fe.h>

namespace platform::data {

namespace {

QString serverMessage(const char* message) {
    return QString::fromUtf8(message).trimmed();
}

// libpq's cancel request: a connection of its own to the server, made with what PQgetCancel
// copied from the session, so PQcancel touches no state of the session and is safe in a
// signal handler.
class PostgresCanceller final : public StatementCanceller {
public:
    explicit PostgresCanceller(PGconn* conn)
        : m_cancel(PQgetCancel(conn)) {}
    ~PostgresCanceller() override { PQfreeCancel(m_cancel); }
    PostgresCanceller(const PostgresCanceller&) = delete;
    PostgresCanceller& operator=(const PostgresCanceller&) = delete;
    void cancel() noexcept override {
        if (m_cancel != nullptr) {
            char error[256];
            PQcancel(m_cancel, error, sizeof error);
        }
    }

private:
    PGcancel* m_cancel;
};

struct ResultGuard {
    PGresult* result = nullptr;
    ~ResultGuard() { PQclear(result); }
};

DriverColumn describe(const PGresult* result, int column) {
    DriverColumn d;
    d.name = QString::fromUtf8(PQfname(result, column));
    const int modifier = PQfmod(result, column);
    switch (PQftype(result, column)) {
    case kPgBool:
        d.kind = DriverColumn::Kind::Boolean;
        break;
    case kPgInt2:
        d.kind = DriverColumn::Kind::Int16;
        break;
    case kPgInt4:
        d.kind = DriverColumn::Kind::Int32;
        break;
    case kPgInt8:
        d.kind = DriverColumn::Kind::Int64;
        break;
    case kPgFloat4:
    case kPgFloat8:
        d.kind = DriverColumn::Kind::Float;
        break;
    case kPgNumeric:
        if (modifier < 4) {
            d.kind = DriverColumn::Kind::Float; // unconstrained, as Oracle's bare NUMBER
        } else {
            d.kind = DriverColumn::Kind::Decimal;
            d.precision = ((modifier - 4) >> 16) & 0xffff;
            d.scale = (modifier - 4) & 0xffff;
        }
        break;
    case kPgDate:
    case kPgTimestamp:
    case kPgTimestampTz:
        d.kind = DriverColumn::Kind::DateTime;
        break;
    case kPgBytea:
        d.kind = DriverColumn::Kind::Blob;
        break;
    case kPgVarchar:
    case kPgBpchar:
        d.kind = DriverColumn::Kind::Text;
        d.size = modifier >= 4 ? modifier - 4 : 0;
        break;
    default:
        d.kind = DriverColumn::Kind::Text;
        break;
    }
    return d;
}

Value readValue(const PGresult* result, int row, int column, DriverColumn::Kind kind) {
    if (PQgetisnull(result, row, column) != 0) {
        return {};
    }
    const char* text = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (kind) {
    case DriverColumn::Kind::Boolean:
        return Value::boolean(text[0] == 't');
    case DriverColumn::Kind::Int16:
    case DriverColumn::Kind::Int32:
    case DriverColumn::Kind::Int64:
        return Value::int64(QByteArray(text, length).toLongLong());
    case DriverColumn::Kind::Float:
        return Value::float64(QByteArray(text, length).toDouble());
    case DriverColumn::Kind::Decimal:
        return Value::decimal(QString::fromLatin1(text, length));
    case DriverColumn::Kind::DateTime: {
        const QString stamp = QString::fromLatin1(text, length);
        auto parsed = Value::parseStoredDateTime(QStringView(stamp).left(19));
        if (!parsed) {
            parsed = Value::parseStoredDateTime(QStringView(stamp).left(10));
        }
        return parsed ? *parsed : Value();
    }
    case DriverColumn::Kind::Blob: {
        std::size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        const QByteArray blob(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        PQfreemem(bytes);
        return Value::blob(blob);
    }
    case DriverColumn::Kind::Text:
        // Oracle has no empty text: it is null there, so it is null here too.
        return length == 0 ? Value() : Value::text(QString::fromUtf8(text, length));
    }
    return {};
}

} // namespace

PostgresConnection::PostgresConnection(const Options& options)
    : m_dialect(Dialect::create(Dialect::Engine::Postgres, options.routines))
    , m_keyLists(std::make_unique<PostgresKeyLists>()) {
    const QByteArray conninfo = options.conninfo.toUtf8();
    const QByteArray user = options.userName.toUtf8();
    const QByteArray password = options.password.toUtf8();
    std::vector<const char*> keys = {"dbname", "fallback_application_name", "client_encoding"};
    std::vector<const char*> values = {conninfo.constData(), "korva-relatorios", "UTF8"};
    if (!conninfo.contains("connect_timeout")) {
        keys.push_back("connect_timeout");
        values.push_back("10");
    }
    if (!user.isEmpty()) {
        keys.push_back("user");
        values.push_back(user.constData());
    }
    if (!password.isEmpty()) {
        keys.push_back("password");
        values.push_back(password.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    m_conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (m_conn == nullptr || PQstatus(m_conn) != CONNECTION_OK) {
        if (m_conn == nullptr) {
            throw DatabaseError(
                QStringLiteral("Não foi possível conectar ao servidor PostgreSQL: sem memória."));
        }
        // Where it tried (what libpq took from the text, the environment and its defaults) and
        // why, in Portuguese; libpq's own text after it.
        const QString place =
            postgresServerPlace(QString::fromUtf8(PQhost(m_conn)), QString::fromUtf8(PQport(m_conn)),
                                QString::fromUtf8(PQdb(m_conn)), QString::fromUtf8(PQuser(m_conn)));
        const QString reason = postgresConnectReason(serverMessage(PQerrorMessage(m_conn)));
        PQfinish(m_conn);
        m_conn = nullptr;
        throw DatabaseError(QStringLiteral("Não foi possível conectar ao servidor PostgreSQL (%1): %2")
                                .arg(place, reason));
    }
    m_canceller = std::make_unique<PostgresCanceller>(m_conn);
    // Notices (an object that already exists, say) are not errors and go nowhere.
    PQsetNoticeProcessor(
        m_conn, [](void*, const char*) {}, nullptr);
    // Timestamps and text arrive in the forms the reader expects, whatever the server's
    // defaults are.
    execute(QStringLiteral("SET datestyle = 'ISO, YMD'"), {});
    execute(QStringLiteral("SET bytea_output = 'hex'"), {});
    // A report reads rows the server mostly holds in memory. The default price of a random
    // page (4, a spinning disk's) makes the planner scan whole indexes to merge them with a
    // few thousand keys instead of looking the keys up: batch, order and R20 runs took a
    // quarter to a third longer. This session only; the server's settings are untouched, and
    // a standby allows it.
    execute(QStringLiteral("SET random_page_cost = 1.1"), {});
    // For the same reason a row costs more, beside a page, than the default says: with every
    // page in memory, handling the rows is the work. Scans that hash a whole table for a few
    // thousand keys give way to lookups: R13 over a month runs a tenth faster and a slaughter
    // day's trace a twentieth; the other reports and trace starts move by a few hundredths
    // either way.
    execute(QStringLiteral("SET cpu_tuple_cost = 0.03"), {});
}

PostgresConnection::~PostgresConnection() {
    m_canceller.reset();
    PQfinish(m_conn);
}

StatementResult PostgresConnection::execute(const QString& sql,
                                            const std::vector<BoundParameter>& parameters) {
    QByteArray text = sql.toUtf8();
    EncodedParameters encoded(parameters);
    // The key lists live in this session (PostgresKeyLists): a statement that writes them is
    // done here, one that reads them gets them bound as arrays.
    if (sql.contains(QLatin1String("clausula_in"), Qt::CaseInsensitive)) {
        const std::vector<SqlToken> tokens = tokenizeSql(sql);
        if (PostgresKeyLists::mentions(tokens)) {
            if (std::optional<StatementResult> written = m_keyLists->write(tokens, parameters)) {
                return std::move(*written);
            }
            std::vector<PostgresParameter> arrays;
            text = m_keyLists->bindReadings(tokens, encoded.count(), &arrays).toUtf8();
            for (const PostgresParameter& array : arrays) {
                encoded.append(array);
            }
            encoded.finish();
        }
    }
    if (PQsendQueryParams(m_conn, text.constData(), encoded.count(), encoded.types.data(),
                          encoded.values.data(), encoded.lengths.data(), encoded.formats.data(),
                          0) == 0) {
        throw DatabaseError(serverMessage(PQerrorMessage(m_conn)));
    }
    // A long result arrives a row at a time and goes to its spool block by block, rather than
    // standing whole in the client library's memory first.
    if (rowsInMemory() > 0) {
        PQsetSingleRowMode(m_conn);
    }
    try {
        return receive();
    } catch (...) {
        // The session stays usable: what the server still sends is read and dropped.
        if (m_canceller != nullptr) {
            m_canceller->cancel();
        }
        while (PGresult* rest = PQgetResult(m_conn)) {
            PQclear(rest);
        }
        throw;
    }
}

// The results of the statement just sent: rows one at a time (single-row mode) or all at once,
// then the end. An error reported after some rows still ends with every result read.
StatementResult PostgresConnection::receive() {
    StatementResult result;
    std::optional<QString> failure;
    // Per column, the text of the last value read and that value: a cell whose text equals the
    // one above it (a report's line, order, date or habilitation, row after row) is that
    // value again, sharing its string and skipping the conversion.
    struct Above {
        QByteArray text;
        Value value;
        bool present = false;
    };
    std::vector<Above> above;
    int columns = 0;
    while (PGresult* next = PQgetResult(m_conn)) {
        const ResultGuard guard{next};
        const ExecStatusType status = PQresultStatus(next);
        if (status == PGRES_COMMAND_OK) {
            result.rowsAffected = QByteArray(PQcmdTuples(next)).toLongLong();
            continue;
        }
        if (status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE) {
            if (!failure) {
                failure = serverMessage(PQresultErrorMessage(next));
            }
            continue;
        }
        if (!result.hasRows) {
            result.hasRows = true;
            columns = PQnfields(next);
            for (int c = 0; c < columns; ++c) {
                result.columns.push_back(describe(next, c));
            }
            above.resize(static_cast<std::size_t>(columns));
        }
        const int rows = PQntuples(next);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const auto kind = result.columns[static_cast<std::size_t>(c)].kind;
                Above& cell = above[static_cast<std::size_t>(c)];
                if (PQgetisnull(next, r, c) != 0) {
                    result.cells.emplace_back();
                    cell.present = false;
                    continue;
                }
                const char* bytes = PQgetvalue(next, r, c);
                const int length = PQgetlength(next, r, c);
                if (kind != DriverColumn::Kind::Blob && cell.present &&
                    cell.text.size() == length &&
                    std::memcmp(cell.text.constData(), bytes, static_cast<std::size_t>(length)) ==
                        0) {
                    result.cells.push_back(cell.value);
                    continue;
                }
                result.cells.push_back(readValue(next, r, c, kind));
                if (kind != DriverColumn::Kind::Blob) {
                    cell.text = QByteArray(bytes, length);
                    cell.value = result.cells.back();
                    cell.present = true;
                }
            }
            spillFullBlock(result, columns);
        }
    }
    if (failure) {
        throw DatabaseError(*failure);
    }
    spillRest(result);
    return result;
}

void PostgresConnection::executeScript(const QString& sql) {
    ResultGuard guard{PQexec(m_conn, sql.toUtf8().constData())};
    const ExecStatusType status = PQresultStatus(guard.result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw DatabaseError(serverMessage(
            guard.result != nullptr ? PQresultErrorMessage(guard.result) : PQerrorMessage(m_conn)));
    }
}

void PostgresConnection::executeBatch(const QString& sql,
                                      const std::vector<std::vector<BoundParameter>>& rows) {
    if (rows.empty()) {
        return;
    }
    if (PostgresKeyLists::mentions(tokenizeSql(sql))) {
        // Rows into the session's key lists: all of them or, when one fails, none.
        auto before = m_keyLists->lists();
        try {
            for (const auto& row : rows) {
                execute(sql, row);
            }
        } catch (...) {
            m_keyLists->restore(std::move(before));
            throw;
        }
        return;
    }
    // Pipeline mode sends every row before reading any answer: one round trip per batch.
    const QByteArray text = sql.toUtf8();
    const EncodedParameters first(rows.front());
    ResultGuard prepared{PQprepare(m_conn, "", text.constData(),
                                   static_cast<int>(first.types.size()), first.types.data())};
    if (PQresultStatus(prepared.result) != PGRES_COMMAND_OK) {
        throw DatabaseError(serverMessage(PQresultErrorMessage(prepared.result)));
    }
    if (PQenterPipelineMode(m_conn) != 1) {
        throw DatabaseError(serverMessage(PQerrorMessage(m_conn)));
    }
    QString failure;
    for (const auto& row : rows) {
        const EncodedParameters encoded(row);
        if (PQsendQueryPrepared(m_conn, "", static_cast<int>(row.size()), encoded.values.data(),
                                encoded.lengths.data(), encoded.formats.data(), 0) != 1) {
            failure = serverMessage(PQerrorMessage(m_conn));
            break;
        }
    }
    PQpipelineSync(m_conn);
    // Drain every answer up to the sync, keeping the first error.
    for (;;) {
        PGresult* result = PQgetResult(m_conn);
        if (result == nullptr) {
            if (PQstatus(m_conn) == CONNECTION_BAD) {
                if (failure.isEmpty()) {
                    failure = serverMessage(PQerrorMessage(m_conn));
                }
                break;
            }
            continue; // end of one statement's results
        }
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(result);
            break;
        }
        if (failure.isEmpty() && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK &&
            status != PGRES_PIPELINE_ABORTED) {
            failure = serverMessage(PQresultErrorMessage(result));
        }
        PQclear(result);
    }
    PQexitPipelineMode(m_conn);
    if (!failure.isEmpty()) {
        throw DatabaseError(failure);
    }
}

} // namespace platform::data
