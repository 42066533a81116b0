#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every message box of the library goes through here: one OK button, a kind that chooses the
// icon and title. Tests put a recorder in place of the boxes.
enum class TipoMensagem { Aviso, Erro, Informacao, Simples };

namespace ServicoMensagens {

using Exibidor = std::function<void(TipoMensagem tipo, const QString& texto, QWidget* pai)>;

void mostra(TipoMensagem tipo, const QString& texto, QWidget* pai = nullptr);
inline void aviso(const QString& texto, QWidget* pai = nullptr) {
    mostra(TipoMensagem::Aviso, texto, pai);
}
inline void erro(const QString& texto, QWidget* pai = nullptr) {
    mostra(TipoMensagem::Erro, texto, pai);
}
inline void informacao(const QString& texto, QWidget* pai = nullptr) {
    mostra(TipoMensagem::Informacao, texto, pai);
}
inline void simples(const QString& texto, QWidget* pai = nullptr) {
    mostra(TipoMensagem::Simples, texto, pai);
}

// Puts another way of showing messages in place (a recorder in tests); an empty one brings
// the message boxes back.
void substitui(Exibidor exibidor);

} // namespace ServicoMensagens
