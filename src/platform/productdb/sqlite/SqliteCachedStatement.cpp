#include "SqliteCachedStatement.h"

#include "platform/data/DatabaseError.h"

#include <sqlite3.h>

namespace platform::productdb {

using platform::data::DatabaseError;
using platform::data::Value;

void SqliteCachedStatement::fail() const {
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

sqlite3_stmt* SqliteCachedStatement::bound(const std::vector<Value>& args) {
    if (m_stmt == nullptr && sqlite3_prepare_v3(m_db, m_sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt,
                                                nullptr) != SQLITE_OK) {
        fail();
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
    return m_stmt;
}

Value SqliteCachedStatement::cell(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return Value::null();
    case SQLITE_INTEGER:
        return Value::int64(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return Value::float64(sqlite3_column_double(m_stmt, column));
    default:
        return Value::text(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column))));
    }
}

std::vector<Value> SqliteCachedStatement::column(const std::vector<Value>& args) {
    sqlite3_stmt* stmt = bound(args);
    std::vector<Value> values;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        values.push_back(cell(0));
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
        fail();
    }
    return values;
}

std::vector<Value> SqliteCachedStatement::firstRow(const std::vector<Value>& args) {
    sqlite3_stmt* stmt = bound(args);
    std::vector<Value> values;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            values.push_back(cell(c));
        }
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        fail();
    }
    return values;
}

} // namespace platform::productdb
