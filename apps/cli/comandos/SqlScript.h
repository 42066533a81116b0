#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// Statements typed or piped into the console, split where the SQL itself ends them: at a ";"
// outside strings, quoted names and comments, and for a BEGIN block at its "END;". The ";"
// that ends a plain statement is not part of it; comments before a statement are dropped.
struct SqlScript {
    QStringList complete; // whole statements, in order
    QString rest;         // the start of a statement still being typed
};

SqlScript splitStatements(const QString& text);

} // namespace cli
