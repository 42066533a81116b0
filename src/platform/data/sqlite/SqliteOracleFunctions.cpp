#include "SqliteOracleFunctions.h"

#include "SqliteConnection.h"
#include "platform/data/Clock.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/OracleFormat.h"

#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <sqlite3.h>

namespace platform::data {

namespace {

using Args = sqlite3_value**;

QString textArg(sqlite3_value* v) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(text, sqlite3_value_bytes(v));
}

bool isNullArg(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

bool isNumberArg(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// A stored date: ISO text, with or without its time. Built without a time zone, which would
// cost a conversion per row and is not part of a stored date.
std::optional<QDateTime> dateArg(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const auto parsed = Value::parseStoredDateTime(textArg(v));
    if (!parsed) {
        return std::nullopt;
    }
    return QDateTime(parsed->dateValue(), parsed->timeValue(), Qt::UTC);
}

double numberArg(sqlite3_value* v) {
    if (isNumberArg(v)) {
        return sqlite3_value_double(v);
    }
    const auto number = oracle::textToNumber(textArg(v));
    if (!number) {
        throw DatabaseError(QStringLiteral("ORA-01722: invalid number"));
    }
    return *number;
}

void resultText(sqlite3_context* ctx, const QString& text) {
    if (text.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context* ctx, const QDateTime& dt) {
    resultText(ctx, Value::dateTime(dt.date(), dt.time()).toString());
}

// A whole number stays an integer so that it compares and prints as one.
void resultNumber(sqlite3_context* ctx, double v) {
    if (std::trunc(v) == v && std::fabs(v) < 9e15) {
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
    } else {
        sqlite3_result_double(ctx, v);
    }
}

using Body = std::function<void(sqlite3_context*, int, Args)>;

// Runs a function body and turns our errors into SQLite errors of the statement.
void call(sqlite3_context* ctx, int argc, Args argv) {
    const auto* body = static_cast<const Body*>(sqlite3_user_data(ctx));
    try {
        (*body)(ctx, argc, argv);
    } catch (const DatabaseError& error) {
        const QByteArray message = error.message().toUtf8();
        sqlite3_result_error(ctx, message.constData(), static_cast<int>(message.size()));
    } catch (const std::exception& error) {
        sqlite3_result_error(ctx, error.what(), -1);
    }
}

void destroyBody(void* body) {
    delete static_cast<Body*>(body);
}

void define(sqlite3* db, const char* name, int argc, Body body, bool deterministic = true) {
    int flags = SQLITE_UTF8;
    if (deterministic) {
        flags |= SQLITE_DETERMINISTIC;
    }
    auto* owned = new Body(std::move(body));
    if (sqlite3_create_function_v2(db, name, argc, flags, owned, call, nullptr, nullptr,
                                   destroyBody) != SQLITE_OK) {
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

void nvl(sqlite3_context* ctx, int, Args argv) {
    sqlite3_result_value(ctx, isNullArg(argv[0]) ? argv[1] : argv[0]);
}

// TRUNC(date) to midnight; TRUNC(number[, decimals]).
void trunc(sqlite3_context* ctx, int argc, Args argv) {
    if (isNullArg(argv[0]) || (argc > 1 && isNullArg(argv[1]))) {
        sqlite3_result_null(ctx);
    } else if (const auto date = dateArg(argv[0])) {
        resultDate(ctx, QDateTime(date->date(), QTime(0, 0), Qt::UTC));
    } else {
        const int decimals = argc > 1 ? static_cast<int>(numberArg(argv[1])) : 0;
        resultNumber(ctx, oracle::truncateNumber(numberArg(argv[0]), decimals));
    }
}

void round(sqlite3_context* ctx, int argc, Args argv) {
    if (isNullArg(argv[0]) || (argc > 1 && isNullArg(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const int decimals = argc > 1 ? static_cast<int>(numberArg(argv[1])) : 0;
    resultNumber(ctx, oracle::roundNumber(numberArg(argv[0]), decimals));
}

void toChar(sqlite3_context* ctx, int argc, Args argv) {
    if (isNullArg(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString format = argc > 1 && !isNullArg(argv[1]) ? textArg(argv[1]) : QString();
    if (const auto date = dateArg(argv[0])) {
        // Our sessions' date format, as the product's national-language settings set it.
        resultText(ctx, oracle::formatDateTime(
                            *date, format.isEmpty() ? QStringLiteral("DD/MM/YYYY") : format));
    } else if (isNumberArg(argv[0])) {
        const double v = sqlite3_value_double(argv[0]);
        resultText(ctx,
                   format.isEmpty() ? oracle::numberToText(v) : oracle::formatNumber(v, format));
    } else if (format.isEmpty()) {
        resultText(ctx, textArg(argv[0]));
    } else {
        resultText(ctx, oracle::formatNumber(numberArg(argv[0]), format));
    }
}

void toDate(sqlite3_context* ctx, int argc, Args argv) {
    if (isNullArg(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (const auto date = dateArg(argv[0]); date && argc == 1) {
        resultDate(ctx, *date);
        return;
    }
    const QString format = argc > 1 ? textArg(argv[1]) : QStringLiteral("DD/MM/YYYY");
    resultDate(ctx, oracle::parseDateTime(textArg(argv[0]), format));
}

void toNumber(sqlite3_context* ctx, int, Args argv) {
    if (isNullArg(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    resultNumber(ctx, numberArg(argv[0]));
}

// Oracle's SUBSTR: position 0 counts as 1, a negative one counts from the end, a length
// below 1 gives null.
void substr(sqlite3_context* ctx, int argc, Args argv) {
    for (int i = 0; i < argc; ++i) {
        if (isNullArg(argv[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    const QString text = textArg(argv[0]);
    auto position = static_cast<qsizetype>(numberArg(argv[1]));
    if (position == 0) {
        position = 1;
    } else if (position < 0) {
        position = text.size() + position + 1;
        if (position < 1) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    qsizetype length = text.size();
    if (argc > 2) {
        length = static_cast<qsizetype>(numberArg(argv[2]));
        if (length < 1) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    resultText(ctx, text.mid(position - 1, length));
}

void trim(sqlite3_context* ctx, int, Args argv) {
    if (isNullArg(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString text = textArg(argv[0]);
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == QLatin1Char(' ')) {
        ++from;
    }
    while (to > from && text[to - 1] == QLatin1Char(' ')) {
        --to;
    }
    resultText(ctx, text.mid(from, to - from));
}

void upper(sqlite3_context* ctx, int, Args argv) {
    isNullArg(argv[0]) ? sqlite3_result_null(ctx) : resultText(ctx, textArg(argv[0]).toUpper());
}

void lower(sqlite3_context* ctx, int, Args argv) {
    isNullArg(argv[0]) ? sqlite3_result_null(ctx) : resultText(ctx, textArg(argv[0]).toLower());
}

// REPLACE(text, search[, replacement]): a null search leaves the text; a null or missing
// replacement removes what is found.
void replace(sqlite3_context* ctx, int argc, Args argv) {
    if (isNullArg(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString text = textArg(argv[0]);
    if (isNullArg(argv[1])) {
        resultText(ctx, text);
        return;
    }
    const QString replacement = argc > 2 && !isNullArg(argv[2]) ? textArg(argv[2]) : QString();
    resultText(ctx, text.replace(textArg(argv[1]), replacement));
}

// LPAD/RPAD(text, width[, pad]): cut to the width when longer.
void pad(sqlite3_context* ctx, int argc, Args argv, bool left) {
    for (int i = 0; i < argc; ++i) {
        if (isNullArg(argv[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    const QString text = textArg(argv[0]);
    const auto width = static_cast<qsizetype>(numberArg(argv[1]));
    const QString filler = argc > 2 ? textArg(argv[2]) : QStringLiteral(" ");
    if (width <= 0 || filler.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (text.size() >= width) {
        resultText(ctx, text.left(width));
        return;
    }
    QString padding;
    while (padding.size() < width - text.size()) {
        padding += filler;
    }
    padding.truncate(width - text.size());
    resultText(ctx, left ? padding + text : text + padding);
}

// LINHA_UNICA(value, rows): a subquery's value with the count of the rows it found. Oracle
// and the server refuse a scalar subquery of two rows; this engine would take the first.
void linhaUnica(sqlite3_context* ctx, int, Args argv) {
    if (!isNullArg(argv[1]) && sqlite3_value_int64(argv[1]) > 1) {
        throw DatabaseError(
            QStringLiteral("ORA-01427: single-row subquery returns more than one row"));
    }
    sqlite3_result_value(ctx, argv[0]);
}

} // namespace

void registerOracleFunctions(SqliteConnection& connection) {
    sqlite3* db = connection.handle();
    define(db, "nvl", 2, nvl);
    define(db, "trunc", 1, trunc);
    define(db, "trunc", 2, trunc);
    define(db, "round", 1, round);
    define(db, "round", 2, round);
    define(db, "to_char", 1, toChar);
    define(db, "to_char", 2, toChar);
    define(db, "to_date", 1, toDate);
    define(db, "to_date", 2, toDate);
    define(db, "to_number", 1, toNumber);
    define(db, "substr", 2, substr);
    define(db, "substr", 3, substr);
    define(db, "trim", 1, trim);
    define(db, "upper", 1, upper);
    define(db, "lower", 1, lower);
    define(db, "replace", 2, replace);
    define(db, "replace", 3, replace);
    define(db, "lpad", 2, [](sqlite3_context* c, int n, Args a) { pad(c, n, a, true); });
    define(db, "lpad", 3, [](sqlite3_context* c, int n, Args a) { pad(c, n, a, true); });
    define(db, "rpad", 2, [](sqlite3_context* c, int n, Args a) { pad(c, n, a, false); });
    define(db, "rpad", 3, [](sqlite3_context* c, int n, Args a) { pad(c, n, a, false); });
    define(db, "linha_unica", 2, linhaUnica);
    define(
        db, "oracle_sysdate", 0,
        [](sqlite3_context* c, int, Args) {
            const QDateTime now = Clock::databaseNow();
            resultDate(c, now);
        },
        false);
    const QString user = connection.userName().toUpper();
    define(
        db, "oracle_user", 0, [user](sqlite3_context* c, int, Args) { resultText(c, user); },
        false);
    define(
        db, "oracle_set_role", 2,
        [](sqlite3_context*, int, Args argv) {
            throw DatabaseError(QStringLiteral("ORA-01924: role '%1' not granted or does not exist")
                                    .arg(textArg(argv[0])));
        },
        false);
}

} // namespace platform::data
