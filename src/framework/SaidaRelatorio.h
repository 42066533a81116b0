#pragma once

#include "platform/report/ReportModel.h"

#include <functional>

class QWidget;

// Where a report window sends its report: the preview window or the printer. Both generate
// the report afresh, so its events see the window's current values.
namespace SaidaRelatorio {

// Shows the report in a preview window owned by `dono`; returns when the window closes.
void visualiza(platform::report::Report& relatorio, QWidget* dono);
// Asks for the printer first; prints nothing when the user cancels. Print to file writes the
// file as the command line writes its PDF: beside its place, renamed in when complete.
void imprime(platform::report::Report& relatorio, QWidget* pai);
// The toolbar's two buttons share one run: Imprime prints, Visualiza previews; `aposVisualizar`
// runs once the preview has closed, also when it closed on an error.
void porBotao(platform::report::Report& relatorio, QWidget* janela, bool imprimir,
              const std::function<void()>& aposVisualizar = {});

} // namespace SaidaRelatorio
