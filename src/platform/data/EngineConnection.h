#pragma once

#include "Dialect.h"
#include "Field.h"
#include "Parameter.h"
#include "RowSpool.h"
#include "StatementCanceller.h"
#include "Value.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace platform::data {

struct BoundParameter {
    ParameterType type;
    Value value;
};

// What one statement gave back, before the mapping rules: the driver's columns and values.
struct StatementResult {
    bool hasRows = false; // a statement that returns a result, even an empty one
    std::vector<DriverColumn> columns;
    std::vector<Value> cells; // row-major
    // A result longer than the session's rows in memory: every row is here instead of cells.
    std::shared_ptr<RowSpool> spool;
    qint64 rowsAffected = 0;
};

// One open session on one engine. The SQL it gets is already in the engine's dialect, with
// the dialect's placeholders numbered from 1 in the order of the parameters given.
class EngineConnection {
public:
    virtual ~EngineConnection() = default;
    virtual const Dialect& dialect() const = 0;
    virtual StatementResult execute(const QString& sql,
                                    const std::vector<BoundParameter>& parameters) = 0;
    // Runs statements separated by semicolons, without parameters or results (a schema).
    virtual void executeScript(const QString& sql) = 0;
    // Runs one statement that returns no rows once per parameter row, prepared once: the
    // way to load many rows fast. All rows or, when one fails, none.
    virtual void executeBatch(const QString& sql,
                              const std::vector<std::vector<BoundParameter>>& rows) = 0;
    // What stops this session's running statement on its server, for as long as the session
    // lives; none where statements run inside this process (the embedded engine).
    virtual StatementCanceller* canceller() { return nullptr; }

    // How many rows of a result are held in memory: a longer result goes, block by block of
    // this many rows, to a temporary file while it is read. 0 keeps every result in memory.
    void setRowsInMemory(qsizetype rows) { m_rowsInMemory = std::max<qsizetype>(0, rows); }
    qsizetype rowsInMemory() const { return m_rowsInMemory; }

    static constexpr qsizetype kDefaultRowsInMemory = 4096;

protected:
    // Called by an engine after each row it reads: once the rows in memory reach a block, they
    // go to the result's spool.
    void spillFullBlock(StatementResult& result, int width) const {
        if (m_rowsInMemory == 0 || width <= 0 ||
            result.cells.size() <
                static_cast<std::size_t>(m_rowsInMemory) * static_cast<std::size_t>(width)) {
            return;
        }
        if (result.spool == nullptr) {
            result.spool = std::make_shared<RowSpool>(width, m_rowsInMemory);
        }
        result.spool->appendBlock(result.cells);
    }
    // After the last row: what is left in memory joins a spooled result's file.
    static void spillRest(StatementResult& result) {
        if (result.spool != nullptr) {
            result.spool->appendBlock(result.cells);
        }
    }

private:
    qsizetype m_rowsInMemory = kDefaultRowsInMemory;
};

} // namespace platform::data
