#pragma once

#include "platform/data/Dialect.h"
#include "platform/data/EngineConnection.h"

#include <memory>

struct pg_conn;

namespace platform::data {

class PostgresKeyLists;

// The server engine on libpq. Parameters are bound with real types (numeric, int8,
// timestamp, text, bytea), so "CASE WHEN :p = 0" and date comparisons resolve without casts
// in the query text; result columns are typed from their type OIDs and numeric modifiers.
// The key lists (KORVA.CLAUSULA_IN) are kept in the session and bound to the statements that
// read them: nothing a report does writes to the server, so it runs on a read-only standby.
class PostgresConnection final : public EngineConnection {
public:
    struct Options {
        QString conninfo; // libpq connection string or URI
        QString userName; // overrides the one in conninfo when not empty
        QString password; // never logged nor shown
        std::vector<RoutineName> routines;
    };

    // Throws DatabaseError with the server's message; gives up after a connect timeout.
    explicit PostgresConnection(const Options& options);
    ~PostgresConnection() override;

    const Dialect& dialect() const override { return *m_dialect; }
    StatementResult execute(const QString& sql,
                            const std::vector<BoundParameter>& parameters) override;
    void executeScript(const QString& sql) override;
    void executeBatch(const QString& sql,
                      const std::vector<std::vector<BoundParameter>>& rows) override;
    StatementCanceller* canceller() override { return m_canceller.get(); }

private:
    StatementResult receive();
    pg_conn* m_conn = nullptr;
    std::unique_ptr<Dialect> m_dialect;
    std::unique_ptr<StatementCanceller> m_canceller;
    std::unique_ptr<PostgresKeyLists> m_keyLists;
};

} // namespace platform::data
