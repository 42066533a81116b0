#pragma once

#include <QString>

// The report screens the exports open, by the export's name; until a screen exists its export
// refuses with a clear message instead of showing anything.
namespace RelatoriosExportados {

void abre(const QString& relatorio, bool modal);

} // namespace RelatoriosExportados
