#pragma once

#include <functional>

class QWidget;

// Runs a handler the user triggered as the window's message handling would: a SilentAbort
// ends it quietly, any other exception is shown by the default error display (an error box
// with its text), and the window stays open. Returns whether the handler ran to its end.
bool chamadaProtegida(const std::function<void()>& manipulador, QWidget* janela = nullptr);

// Runs a handler whenever the focus moves from the field to another control of its window (Tab,
// a click, the toolbar's guard), through the same protection: an error or abort of a leave
// handler ends only that handler. The window losing activation or a pop-up menu opening does
// not leave the field.
void conectaSaida(QWidget* campo, std::function<void()> manipulador);
