#pragma once

#include <functional>

class QPrinter;
class QWidget;

// Asks the user where and how to print (a printer, or a PDF file, which the print dialog
// offers too); tests put their own answer in place.
namespace DialogoImpressao {

using Executor = std::function<bool(QPrinter& impressora, QWidget* pai)>;

// True when the user confirmed: the printer is then set up.
bool executa(QPrinter& impressora, QWidget* pai);
void substitui(Executor executor);

} // namespace DialogoImpressao
