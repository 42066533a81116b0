#pragma once

#include "Dialect.h"
#include "Field.h"
#include "Parameter.h"
#include "StatementCanceller.h"
#include "Value.h"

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
};

} // namespace platform::data
