#include "ParadasDoTab.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testsupport {

QList<QWidget*> paradasDoTab(QWidget* inicio, int teclas, bool paraTras) {
    QWidget* janela = inicio->window();
    janela->show();
    janela->activateWindow();
    if (!QTest::qWaitForWindowActive(janela)) {
        return {};
    }
    inicio->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QList<QWidget*> paradas;
    for (int i = 0; i < teclas; ++i) {
        QWidget* focado = QApplication::focusWidget();
        if (focado == nullptr) {
            break;
        }
        QTest::keyClick(focado, paraTras ? Qt::Key_Backtab : Qt::Key_Tab,
                        paraTras ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        paradas << QApplication::focusWidget();
    }
    return paradas;
}

} // namespace testsupport
