#include "SqliteProductRoutines.h"

#include "SqliteCachedStatement.h"
#include "SqliteQuarterMarkets.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Value.h"
#include "platform/data/sqlite/SqliteConnection.h"
#include "platform/data/sqlite/SqliteDialect.h"
#include "platform/productdb/TraceabilityCode.h"

#include <QStringList>
#include <cmath>
#include <functional>
#include <optional>
#include <sqlite3.h>

namespace platform::productdb {

namespace {

using platform::data::DatabaseError;

struct ProductSession {
    explicit ProductSession(sqlite3* db, QString userName)
        : user(std::move(userName))
        , companyExists(db, "SELECT 1 FROM EMPRESA WHERE CODIGO_EMPRESA = ?1")
        , permission(db, "SELECT 1 FROM USUARIO_EMPRESA WHERE USUARIO = ?1 AND CODIGO_EMPRESA = ?2")
        , quarterMarkets(db)
        , invoices(
              db,
              "SELECT DISTINCT NUMERO_NOTA FROM NOTA_FISCAL WHERE SEQUENCIAL_PEDIDO = ?1 "
              "AND COALESCE(CANCELADA, 0) = 0 AND NUMERO_NOTA IS NOT NULL ORDER BY NUMERO_NOTA") {}

    QString user;
    platform::data::Value company; // null until set
    bool nlsApplied = false;
    SqliteCachedStatement companyExists;
    SqliteCachedStatement permission;
    SqliteQuarterMarkets quarterMarkets;
    SqliteCachedStatement invoices;
    int routinesRunning = 0; // statements that start meanwhile are the routines' own
};

using Args = sqlite3_value**;
using Body = std::function<void(ProductSession&, sqlite3_context*, Args)>;

struct Registered {
    std::shared_ptr<ProductSession> session;
    Body body;
};

platform::data::Value argValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return platform::data::Value::int64(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return platform::data::Value::float64(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return platform::data::Value::text(QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    default:
        return platform::data::Value::null();
    }
}

std::optional<qint64> wholeArg(sqlite3_value* v) {
    const auto value = argValue(v);
    if (value.isNull()) {
        return std::nullopt;
    }
    return value.toInt64();
}

void resultText(sqlite3_context* ctx, const std::optional<QString>& text) {
    if (!text || text->isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text->toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void call(sqlite3_context* ctx, int, Args argv) {
    auto* registered = static_cast<Registered*>(sqlite3_user_data(ctx));
    ProductSession& session = *registered->session;
    struct Running {
        int& count;
        explicit Running(int& c)
            : count(++c) {}
        ~Running() { --count; }
    } running(session.routinesRunning);
    try {
        registered->body(session, ctx, argv);
    } catch (const DatabaseError& error) {
        const QByteArray message = error.message().toUtf8();
        sqlite3_result_error(ctx, message.constData(), static_cast<int>(message.size()));
    }
}

void destroy(void* registered) {
    delete static_cast<Registered*>(registered);
}

// The side argument as the routine reads it: trimmed, in capitals; anything but "A" and "B"
// means both sides.
SqliteQuarterMarkets::Side sideArg(sqlite3_value* v) {
    QString side;
    if (sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_bytes(v) == 1) {
        side = QChar::fromLatin1(*reinterpret_cast<const char*>(sqlite3_value_text(v)));
    } else {
        side = argValue(v).toString().trimmed();
    }
    side = side.toUpper();
    if (side == QLatin1String("A")) {
        return SqliteQuarterMarkets::Side::A;
    }
    return side == QLatin1String("B") ? SqliteQuarterMarkets::Side::B
                                      : SqliteQuarterMarkets::Side::Both;
}

void concatenaDestino(ProductSession& s, sqlite3_context* ctx, Args argv) {
    const QByteArray markets =
        s.quarterMarkets.of(argValue(argv[0]), sideArg(argv[1]), argValue(argv[2]));
    if (markets.isEmpty()) {
        sqlite3_result_null(ctx);
    } else {
        sqlite3_result_text(ctx, markets.constData(), static_cast<int>(markets.size()),
                            SQLITE_TRANSIENT);
    }
}

// What the routines remember lasts one statement: each statement that starts outside them
// (a trigger's program too) clears it.
int statementStarts(unsigned, void* session, void*, void*) {
    auto* s = static_cast<ProductSession*>(session);
    if (s->routinesRunning == 0) {
        s->quarterMarkets.forget();
    }
    return 0;
}

void setEmpresa(ProductSession& s, sqlite3_context* ctx, Args argv) {
    const auto company = argValue(argv[0]);
    if (!company.isNull() && company.toDouble() != 0 && s.companyExists.column({company}).empty()) {
        throw DatabaseError(
            QStringLiteral("ORA-20001: Empresa %1 não cadastrada.").arg(company.toString()));
    }
    s.company =
        company.isNull() || company.toDouble() == 0 ? platform::data::Value::int64(0) : company;
    sqlite3_result_null(ctx);
}

} // namespace

void registerProductRoutines(platform::data::SqliteConnection& connection) {
    sqlite3* db = connection.handle();
    auto session = std::make_shared<ProductSession>(db, connection.userName().toUpper());
    // The session lives as long as the routines registered below, that is, as the connection.
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, statementStarts, session.get());
    const platform::data::SqliteDialect names({});
    auto define = [&](const char* oracleName, int argc, Body body) {
        const QByteArray name = names.routineName(QString::fromLatin1(oracleName)).toUtf8();
        auto* registered = new Registered{session, std::move(body)};
        if (sqlite3_create_function_v2(db, name.constData(), argc, SQLITE_UTF8, registered, call,
                                       nullptr, nullptr, destroy) != SQLITE_OK) {
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
        }
    };
    define("KORVA.SET_NLS_PARAMETERS", 0, [](ProductSession& s, sqlite3_context* ctx, Args) {
        s.nlsApplied = true;
        sqlite3_result_null(ctx);
    });
    define("KORVA.PKG_KORVA.SET_EMPRESA", 1, setEmpresa);
    define("KORVA.PKG_KORVA.GET_EMPRESA", 0, [](ProductSession& s, sqlite3_context* ctx, Args) {
        if (s.company.isNull()) {
            sqlite3_result_null(ctx);
        } else if (s.company.isIntegral()) {
            sqlite3_result_int64(ctx, s.company.toInt64());
        } else {
            sqlite3_result_double(ctx, s.company.toDouble());
        }
    });
    define("KORVA.PERMISSAO_EMPRESA", 1, [](ProductSession& s, sqlite3_context* ctx, Args argv) {
        const auto company = argValue(argv[0]);
        const bool allowed =
            !company.isNull() &&
            !s.permission.column({platform::data::Value::text(s.user), company}).empty();
        sqlite3_result_int(ctx, allowed ? 1 : 0);
    });
    define("KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO", 3, concatenaDestino);
    define("KORVA_VEN.NOTAS_PEDIDO", 1, [](ProductSession& s, sqlite3_context* ctx, Args argv) {
        const auto order = argValue(argv[0]);
        QStringList numbers;
        if (!order.isNull()) {
            for (const auto& number : s.invoices.column({order})) {
                numbers << number.toString();
            }
        }
        resultText(ctx, numbers.join(QStringLiteral(", ")));
    });
    define("KORVA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE", 3,
           [](ProductSession&, sqlite3_context* ctx, Args argv) {
               // The code reads the day alone: built without a time zone, which would cost a
               // reading of the zone's rules a row.
               const QDate day = argValue(argv[2]).dateValue();
               const QDateTime date =
                   day.isValid() ? QDateTime(day, QTime(0, 0), Qt::UTC) : QDateTime();
               resultText(ctx, formatTraceabilityCode(wholeArg(argv[0]), wholeArg(argv[1]), date));
           });
    define("KORVA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE", 2,
           [](ProductSession&, sqlite3_context* ctx, Args argv) {
               const auto stored = argValue(argv[1]);
               resultText(ctx, stored.isNull() ? std::nullopt
                                               : reformatTraceabilityCode(wholeArg(argv[0]),
                                                                          stored.toString()));
           });
    auto* role = new Registered{
        session, [](ProductSession&, sqlite3_context* ctx, Args argv) {
            const QString name = argValue(argv[0]).toString();
            if (name.compare(QLatin1String("KORVA_USER"), Qt::CaseInsensitive) != 0) {
                throw DatabaseError(
                    QStringLiteral("ORA-01924: role '%1' not granted or does not exist").arg(name));
            }
            sqlite3_result_null(ctx);
        }};
    if (sqlite3_create_function_v2(db, "oracle_set_role", 2, SQLITE_UTF8, role, call, nullptr,
                                   nullptr, destroy) != SQLITE_OK) {
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

} // namespace platform::productdb
