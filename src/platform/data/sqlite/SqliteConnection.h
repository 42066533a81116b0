#pragma once

#include "platform/data/Dialect.h"
#include "platform/data/EngineConnection.h"
#include "platform/data/sqlite/SqlitePreparedStatements.h"

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::data {

// The embedded engine: one database file that holds every schema of the product family,
// attached under each schema's name so that "KORVA_PEC.REGISTRO_ABATE" resolves as written.
// Dates are ISO-8601 text "YYYY-MM-DD HH:MM:SS"; Oracle's built-ins are our functions.
class SqliteConnection final : public EngineConnection {
public:
    struct Options {
        QString path; // or an SQLite URI "file:PATH?OPTIONS" (mode=ro opens it read-only)
        QString userName;
        bool createIfMissing = false;
        std::vector<RoutineName> routines;
    };

    static const QStringList& schemaNames();

    // Throws DatabaseError with SQLite's message when the file is missing (and not to be
    // created) or is not a database.
    explicit SqliteConnection(const Options& options);
    ~SqliteConnection() override;

    const Dialect& dialect() const override { return *m_dialect; }
    StatementResult execute(const QString& sql,
                            const std::vector<BoundParameter>& parameters) override;
    void executeBatch(const QString& sql,
                      const std::vector<std::vector<BoundParameter>>& rows) override;

    void executeScript(const QString& sql) override;

    sqlite3* handle() const { return m_db; }
    const QString& userName() const { return m_userName; }

private:
    [[noreturn]] void fail(const QString& context) const;
    // SQLite's last failure told in Portuguese, or empty for an error of the statement itself.
    QString failureText(const QString& engineText) const;
    // Prepares one statement, refusing a text that holds more than one.
    sqlite3_stmt* prepare(const QString& sql);
    sqlite3_stmt* prepare(const QByteArray& utf8);
    void bind(sqlite3_stmt* stmt, const std::vector<BoundParameter>& parameters);

    sqlite3* m_db = nullptr;
    QString m_userName;
    QString m_database; // as the connection names it, for messages
    std::unique_ptr<Dialect> m_dialect;
    SqlitePreparedStatements m_prepared{8};
};

} // namespace platform::data
