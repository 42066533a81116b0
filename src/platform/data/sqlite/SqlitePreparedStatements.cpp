#include "SqlitePreparedStatements.h"

#include <sqlite3.h>

namespace platform::data {

sqlite3_stmt* SqlitePreparedStatements::take(const QByteArray& text) {
    for (auto kept = m_kept.begin(); kept != m_kept.end(); ++kept) {
        if (kept->first == text) {
            sqlite3_stmt* statement = kept->second;
            m_kept.erase(kept);
            return statement;
        }
    }
    return nullptr;
}

void SqlitePreparedStatements::keep(QByteArray text, sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    m_kept.emplace_front(std::move(text), statement);
    while (m_kept.size() > m_capacity) {
        sqlite3_finalize(m_kept.back().second);
        m_kept.pop_back();
    }
}

void SqlitePreparedStatements::finalizeAll() {
    for (const auto& [text, statement] : m_kept) {
        sqlite3_finalize(statement);
    }
    m_kept.clear();
}

} // namespace platform::data
