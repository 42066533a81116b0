#pragma once

#include "DataSet.h"
#include "EngineConnection.h"
#include "Parameter.h"

#include <QStringList>
#include <cstdint>
#include <vector>

namespace platform::data {

class Connection;

// A statement on a connection. Its SQL is kept as lines; changing the text closes the query
// and rebuilds the parameter list from the new text (values of names that remain are kept).
// Parameters are ":name", matched without regard to case; a name may occur many times.
class Query {
public:
    explicit Query(Connection* connection = nullptr);

    void setConnection(Connection* connection) { m_connection = connection; }
    Connection* connection() const { return m_connection; }

    const QStringList& sql() const { return m_lines; }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    void setSql(const QStringList& lines);
    void setSql(const QString& text); // split at line ends
    void setSqlLine(qsizetype index, const QString& line);
    void appendSqlLine(const QString& line);
    void clearSql();

    ParameterList& params() { return m_params; }
    const ParameterList& params() const { return m_params; }
    Parameter& paramByName(const QString& name) { return m_params.byName(name); }

    // Runs a statement that returns rows; the whole result is kept in result().
    void open();
    // Runs a statement that returns no rows; gives the number of rows it touched.
    qint64 execSql();
    // Runs any statement: one that returns rows leaves them in result() and gives -1;
    // another gives the number of rows it touched.
    qint64 execute();
    void close();
    bool isActive() const { return m_result.isActive(); }

    DataSet& result() { return m_result; }
    const DataSet& result() const { return m_result; }
    // Hands the result over (a client data set taking its copy) and closes the query.
    DataSet takeResult();

    // The text exactly as the connection's engine receives it: dialect applied and
    // parameters replaced by the engine's placeholders. Throws when a parameter is unbound.
    QString engineSql(std::vector<BoundParameter>* bound = nullptr) const;

private:
    void textChanged();
    DataSet run(bool wantRows, qint64* rowsAffected);
    DataSet toDataSet(StatementResult result) const;

    // The text as the engine receives it, kept until the text changes or another dialect reads
    // it: a statement run again with new values (a key list written 200 keys a statement) is
    // not tokenised and rewritten each time.
    struct EngineText {
        std::uint64_t dialect = 0;
        QString sql;
        std::vector<qsizetype> parameters; // indexes in m_params, in order of first use
        qsizetype parameterCount = 0;      // of m_params then: a list edited by hand is read again
        bool command = false;
    };
    const EngineText& engineText() const;

    Connection* m_connection = nullptr;
    mutable EngineText m_engineText;
    QStringList m_lines;
    ParameterList m_params;
    DataSet m_result;
};

} // namespace platform::data
