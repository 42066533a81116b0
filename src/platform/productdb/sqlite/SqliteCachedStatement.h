#pragma once

#include "platform/data/Value.h"

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::productdb {

// A statement of a routine, prepared on its first call and reused for every call after; the
// connection finalises it when it closes.
class SqliteCachedStatement {
public:
    SqliteCachedStatement(sqlite3* db, const char* sql)
        : m_db(db)
        , m_sql(sql) {}

    // Binds the arguments and collects the first column of every row.
    std::vector<platform::data::Value> column(const std::vector<platform::data::Value>& args);
    // Binds the arguments and gives the first row's columns; empty when there is no row.
    std::vector<platform::data::Value> firstRow(const std::vector<platform::data::Value>& args);

private:
    sqlite3_stmt* bound(const std::vector<platform::data::Value>& args);
    platform::data::Value cell(int column) const;
    [[noreturn]] void fail() const;

    sqlite3* m_db;
    const char* m_sql;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace platform::productdb
