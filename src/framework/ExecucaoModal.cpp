#include "ExecucaoModal.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace ExecucaoModal {

namespace {

Executor& executorAtual() {
    static Executor executor;
    return executor;
}

// Ends the loop when the window is closed or hidden.
class FimAoFechar : public QObject {
public:
    explicit FimAoFechar(QEventLoop& laco)
        : m_laco(laco) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Hide || evento->type() == QEvent::Close) {
            m_laco.quit();
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QEventLoop& m_laco;
};

void lacoModal(QWidget* janela) {
    if (auto* dialogo = qobject_cast<QDialog*>(janela)) {
        dialogo->exec();
        return;
    }
    QEventLoop laco;
    FimAoFechar fim(laco);
    QPointer<QWidget> guarda(janela);
    janela->installEventFilter(&fim);
    janela->setWindowModality(Qt::ApplicationModal);
    janela->show();
    QObject::connect(janela, &QObject::destroyed, &laco, &QEventLoop::quit);
    laco.exec();
    if (guarda) {
        guarda->removeEventFilter(&fim);
    }
}

} // namespace

void executa(QWidget* janela) {
    if (executorAtual()) {
        executorAtual()(janela);
    } else {
        lacoModal(janela);
    }
}

void substitui(Executor executor) {
    executorAtual() = std::move(executor);
}

} // namespace ExecucaoModal
