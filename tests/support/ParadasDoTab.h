#pragma once

#include <QList>
#include <QString>
#include <Qt>

class QWidget;

namespace testsupport {

// Where the focus stands after each of `teclas` presses of Tab (Shift+Tab when `paraTras`),
// starting from `inicio` on its shown, active window; each press goes to the focused control,
// as the keyboard sends it.
QList<QWidget*> paradasDoTab(QWidget* inicio, int teclas, bool paraTras = false);

// Every multi-line field (plain or rich memo) of `janela`, in the order the window made them.
QList<QWidget*> memosDaJanela(QWidget* janela);

// What goes wrong when a user types "5", presses Tab (then, back in the field, "5" and
// Shift+Tab) in `memo`: empty when each key moved the focus out of the field and its text is
// what it held followed by exactly what was typed, "55"; otherwise where the focus stayed and what the field holds.
QString tabPresoNoMemo(QWidget* memo);

} // namespace testsupport
