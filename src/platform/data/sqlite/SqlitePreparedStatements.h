#pragma once

#include <QByteArray>
#include <cstddef>
#include <list>
#include <utility>

struct sqlite3_stmt;

namespace platform::data {

// The statements of one connection that were run and may run again with other values: a key
// list is written 200 keys a statement, and preparing its long text again was most of the time
// of writing it. The connection keeps only statements that return no rows. A statement in use is
// out of the store, so a statement run while another one steps (a routine's) never shares it.
class SqlitePreparedStatements {
public:
    explicit SqlitePreparedStatements(std::size_t capacity)
        : m_capacity(capacity) {}
    SqlitePreparedStatements(const SqlitePreparedStatements&) = delete;
    SqlitePreparedStatements& operator=(const SqlitePreparedStatements&) = delete;

    // The statement kept for this text, now the caller's; null when none is kept.
    sqlite3_stmt* take(const QByteArray& text);
    // Keeps a statement the caller is done with, reset; the one used longest ago is finalised
    // when the store is full.
    void keep(QByteArray text, sqlite3_stmt* statement);
    // Finalises every statement kept (the connection closes them all itself otherwise).
    void finalizeAll();

private:
    std::size_t m_capacity;
    std::list<std::pair<QByteArray, sqlite3_stmt*>> m_kept; // the most recently used first
};

} // namespace platform::data
