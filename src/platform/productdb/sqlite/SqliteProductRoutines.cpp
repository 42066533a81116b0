#include "SqliteProductRoutines.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Value.h"
#include "platform/data/sqlite/SqliteConnection.h"
#include "platform/data/sqlite/SqliteDialect.h"
#include "platform/productdb/TraceabilityCode.h"

#include <QStringList>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <sqlite3.h>

namespace platform::productdb {

namespace {

using platform::data::DatabaseError;

// A statement prepared once per connection and reused for every call of a routine; the
// connection finalises it when it closes.
class CachedStatement {
public:
    CachedStatement(sqlite3* db, const char* sql)
        : m_db(db)
        , m_sql(sql) {}

    // Binds the arguments and collects the first column of every row.
    std::vector<platform::data::Value> column(const std::vector<platform::data::Value>& args) {
        if (m_stmt == nullptr && sqlite3_prepare_v3(m_db, m_sql, -1, SQLITE_PREPARE_PERSISTENT,
                                                    &m_stmt, nullptr) != SQLITE_OK) {
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        }
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        for (std::size_t i = 0; i < args.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            const auto& a = args[i];
            if (a.isNull()) {
                sqlite3_bind_null(m_stmt, index);
            } else if (a.kind() == platform::data::ValueKind::Text) {
                const QByteArray text = a.toString().toUtf8();
                sqlite3_bind_text(m_stmt, index, text.constData(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT);
            } else if (a.isIntegral()) {
                sqlite3_bind_int64(m_stmt, index, a.toInt64());
            } else {
                sqlite3_bind_double(m_stmt, index, a.toDouble());
            }
        }
        std::vector<platform::data::Value> values;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
            switch (sqlite3_column_type(m_stmt, 0)) {
            case SQLITE_NULL:
                values.push_back(platform::data::Value::null());
                break;
            case SQLITE_INTEGER:
                values.push_back(platform::data::Value::int64(sqlite3_column_int64(m_stmt, 0)));
                break;
            case SQLITE_FLOAT:
                values.push_back(platform::data::Value::float64(sqlite3_column_double(m_stmt, 0)));
                break;
            default:
                values.push_back(platform::data::Value::text(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, 0)))));
            }
        }
        const bool failed = rc != SQLITE_DONE;
        sqlite3_reset(m_stmt);
        if (failed) {
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        }
        return values;
    }

private:
    sqlite3* m_db;
    const char* m_sql;
    sqlite3_stmt* m_stmt = nullptr;
};

struct ProductSession {
    explicit ProductSession(sqlite3* db, QString userName)
        : user(std::move(userName))
        , companyExists(db, "SELECT 1 FROM EMPRESA WHERE CODIGO_EMPRESA = ?1")
        , permission(db, "SELECT 1 FROM USUARIO_EMPRESA WHERE USUARIO = ?1 AND CODIGO_EMPRESA = ?2")
        , carcassDestinations(
              db, "SELECT R.PROCEDENCIA_FINAL FROM REGISTRO_ABATE R WHERE R.ID_REGISTRO_ABATE = ?1 "
                  "UNION ALL SELECT R.PROCEDENCIA_FINAL_B FROM REGISTRO_ABATE R WHERE "
                  "R.ID_REGISTRO_ABATE = ?1 "
                  "UNION ALL SELECT L.ID_DESTINO_ABATE FROM REGISTRO_ABATE R JOIN LOTE_ABATE L "
                  "ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE WHERE R.ID_REGISTRO_ABATE = ?1")
        , lotDestinations(
              db, "SELECT LE.PROCEDENCIA FROM LOTE_ENTRADA LE WHERE LE.ID_LOTE_ENTRADA = ?1 "
                  "UNION ALL SELECT RP.ID_DESTINO_ABATE FROM LOTE_ENTRADA LE "
                  "JOIN ITEM_RECEPCAO_PRODUTO IR ON IR.ID_ITEM_RECEPCAO_PRODUTO = "
                  "LE.ID_ITEM_RECEPCAO_PRODUTO "
                  "JOIN RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IR.ID_RECEPCAO_PRODUTO "
                  "WHERE LE.ID_LOTE_ENTRADA = ?1")
        , markets(db, "SELECT M.SIGLA FROM DESTINO_ABATE_MERCADO DM JOIN MERCADO M ON M.ID_MERCADO "
                      "= DM.ID_MERCADO "
                      "WHERE DM.ID_DESTINO_ABATE = ?1 ORDER BY M.ORDEM, M.SIGLA")
        , invoices(
              db,
              "SELECT DISTINCT NUMERO_NOTA FROM NOTA_FISCAL WHERE SEQUENCIAL_PEDIDO = ?1 "
              "AND COALESCE(CANCELADA, 0) = 0 AND NUMERO_NOTA IS NOT NULL ORDER BY NUMERO_NOTA") {}

    QString user;
    platform::data::Value company; // null until set
    bool nlsApplied = false;
    CachedStatement companyExists;
    CachedStatement permission;
    CachedStatement carcassDestinations; // side A final, side B final, slaughter lot
    CachedStatement lotDestinations;     // the lot's own, its reception's
    CachedStatement markets;
    CachedStatement invoices;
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
    try {
        registered->body(*registered->session, ctx, argv);
    } catch (const DatabaseError& error) {
        const QByteArray message = error.message().toUtf8();
        sqlite3_result_error(ctx, message.constData(), static_cast<int>(message.size()));
    }
}

void destroy(void* registered) {
    delete static_cast<Registered*>(registered);
}

QStringList marketsOf(ProductSession& s, const platform::data::Value& destination) {
    QStringList result;
    if (destination.isNull()) {
        return result;
    }
    for (const auto& market : s.markets.column({destination})) {
        result << market.toString();
    }
    return result;
}

platform::data::Value firstNonNull(const std::vector<platform::data::Value>& values,
                                   std::initializer_list<std::size_t> order) {
    for (std::size_t i : order) {
        if (i < values.size() && !values[i].isNull()) {
            return values[i];
        }
    }
    return {};
}

void concatenaDestino(ProductSession& s, sqlite3_context* ctx, Args argv) {
    const auto carcass = argValue(argv[0]);
    const QString side = argValue(argv[1]).toString().trimmed().toUpper();
    const auto lot = argValue(argv[2]);
    const auto lotDestinations =
        lot.isNull() ? std::vector<platform::data::Value>{} : s.lotDestinations.column({lot});
    const auto lotOwn = firstNonNull(lotDestinations, {0});
    QStringList result;
    if (!lotOwn.isNull()) {
        result = marketsOf(s, lotOwn);
    } else if (!carcass.isNull()) {
        const auto d = s.carcassDestinations.column({carcass});
        const QStringList sideA = marketsOf(s, firstNonNull(d, {0, 2}));
        const QStringList sideB = marketsOf(s, firstNonNull(d, {1, 0, 2}));
        if (side == QLatin1String("A")) {
            result = sideA;
        } else if (side == QLatin1String("B")) {
            result = sideB;
        } else {
            for (const QString& market : sideA) {
                if (sideB.contains(market)) {
                    result << market;
                }
            }
        }
    } else {
        result = marketsOf(s, firstNonNull(lotDestinations, {1}));
    }
    resultText(ctx, result.join(QStringLiteral(", ")));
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
               const auto date = argValue(argv[2]).toDateTime();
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
