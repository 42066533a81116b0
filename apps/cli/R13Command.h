#pragma once

#include <QStringList>

namespace cli {

// korva-relatorios r13 --db DB --pdf FILE [filters] [--timing]
// Runs the deboned quarters map's window without showing it: the filters given, the same
// queries and layout, the pages written to a PDF.
int runR13Command(const QStringList& arguments);

} // namespace cli
