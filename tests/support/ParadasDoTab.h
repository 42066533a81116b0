#pragma once

#include <QList>
#include <Qt>

class QWidget;

namespace testsupport {

// Where the focus stands after each of `teclas` presses of Tab (Shift+Tab when `paraTras`),
// starting from `inicio` on its shown, active window; each press goes to the focused control,
// as the keyboard sends it.
QList<QWidget*> paradasDoTab(QWidget* inicio, int teclas, bool paraTras = false);

} // namespace testsupport
