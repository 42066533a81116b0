#include "ParadasDoTab.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

namespace testsupport {

namespace {

bool ativa(QWidget* janela) {
    janela->show();
    janela->activateWindow();
    return QTest::qWaitForWindowActive(janela);
}

QString textoDoMemo(QWidget* memo) {
    if (auto* simples = qobject_cast<QPlainTextEdit*>(memo)) {
        return simples->toPlainText();
    }
    if (auto* rico = qobject_cast<QTextEdit*>(memo)) {
        return rico->toPlainText();
    }
    return {};
}

// The focused control's name for a message: its class and object name.
QString nomeDe(const QWidget* w) {
    if (w == nullptr) {
        return QStringLiteral("(nenhum)");
    }
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()),
                                           w->objectName());
}

} // namespace

QList<QWidget*> paradasDoTab(QWidget* inicio, int teclas, bool paraTras) {
    if (!ativa(inicio->window())) {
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

QList<QWidget*> memosDaJanela(QWidget* janela) {
    QList<QWidget*> memos;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (qobject_cast<QPlainTextEdit*>(w) != nullptr || qobject_cast<QTextEdit*>(w) != nullptr) {
            memos << w;
        }
    }
    return memos;
}

QString tabPresoNoMemo(QWidget* memo) {
    if (!ativa(memo->window())) {
        return QStringLiteral("a janela não ficou ativa");
    }
    const QString antes = textoDoMemo(memo);
    QStringList falhas;
    const std::pair<Qt::Key, Qt::KeyboardModifier> teclas[] = {
        {Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Backtab, Qt::ShiftModifier}};
    for (const auto& [tecla, modificador] : teclas) {
        memo->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        if (QApplication::focusWidget() != memo) {
            return QStringLiteral("o memo não recebeu o foco");
        }
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(memo, QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), tecla, modificador);
        QApplication::processEvents();
        if (QApplication::focusWidget() == memo) {
            falhas << QStringLiteral("%1 ficou no memo").arg(tecla == Qt::Key_Tab
                                                                 ? QStringLiteral("Tab")
                                                                 : QStringLiteral("Shift+Tab"));
        }
    }
    if (textoDoMemo(memo) != antes + QStringLiteral("55")) {
        falhas << QStringLiteral("o memo guarda \"%1\"").arg(textoDoMemo(memo));
    }
    if (!falhas.isEmpty()) {
        falhas << QStringLiteral("foco em %1").arg(nomeDe(QApplication::focusWidget()));
    }
    return falhas.join(QStringLiteral("; "));
}

} // namespace testsupport
