#include "ServicoMensagens.h"

#include <QApplication>
#include <QMessageBox>

namespace ServicoMensagens {

namespace {

Exibidor& exibidorAtual() {
    static Exibidor exibidor;
    return exibidor;
}

void caixaDeMensagem(TipoMensagem tipo, const QString& texto, QWidget* pai) {
    QMessageBox caixa(pai);
    caixa.setText(texto);
    caixa.setStandardButtons(QMessageBox::Ok);
    switch (tipo) {
    case TipoMensagem::Aviso:
        caixa.setIcon(QMessageBox::Warning);
        caixa.setWindowTitle(QStringLiteral("Aviso"));
        break;
    case TipoMensagem::Erro:
        caixa.setIcon(QMessageBox::Critical);
        caixa.setWindowTitle(QStringLiteral("Erro"));
        break;
    case TipoMensagem::Informacao:
        caixa.setIcon(QMessageBox::Information);
        caixa.setWindowTitle(QStringLiteral("Informação"));
        break;
    case TipoMensagem::Simples:
        caixa.setIcon(QMessageBox::NoIcon);
        caixa.setWindowTitle(QApplication::applicationDisplayName());
        break;
    }
    caixa.exec();
}

} // namespace

void mostra(TipoMensagem tipo, const QString& texto, QWidget* pai) {
    if (exibidorAtual()) {
        exibidorAtual()(tipo, texto, pai);
    } else {
        caixaDeMensagem(tipo, texto, pai);
    }
}

void substitui(Exibidor exibidor) {
    exibidorAtual() = std::move(exibidor);
}

} // namespace ServicoMensagens
