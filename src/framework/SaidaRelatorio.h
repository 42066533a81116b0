#pragma once

#include "platform/report/ReportModel.h"

class QWidget;

// Where a report window sends its report: the preview window or the printer. Both generate
// the report afresh, so its events see the window's current values.
namespace SaidaRelatorio {

// Shows the report in a preview window owned by `dono`; returns when the window closes.
void visualiza(platform::report::Report& relatorio, QWidget* dono);
// Asks for the printer first; prints nothing when the user cancels.
void imprime(platform::report::Report& relatorio, QWidget* pai);

} // namespace SaidaRelatorio
