#include "DialogoImpressao.h"

#include <QPrintDialog>
#include <QPrinter>

namespace DialogoImpressao {

namespace {
Executor& executorAtual() {
    static Executor executor;
    return executor;
}
} // namespace

bool executa(QPrinter& impressora, QWidget* pai) {
    if (executorAtual()) {
        return executorAtual()(impressora, pai);
    }
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialogo.exec() == QDialog::Accepted;
}

void substitui(Executor executor) {
    executorAtual() = std::move(executor);
}

} // namespace DialogoImpressao
