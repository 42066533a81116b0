#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// Refuses a run whose outputs would write over the database it reads or over one another:
// `saidas` are the output files (a CSV folder's files included), compared as resolved paths.
void confereSaidas(const QString& banco, const QStringList& saidas);

} // namespace cli
