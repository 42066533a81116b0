#include "ChamadaProtegida.h"

#include "ServicoMensagens.h"
#include "SilentAbort.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

bool chamadaProtegida(const std::function<void()>& manipulador, QWidget* janela) {
    try {
        manipulador();
        return true;
    } catch (const SilentAbort&) {
        return false;
    } catch (const std::exception& erro) {
        ServicoMensagens::erro(QString::fromUtf8(erro.what()), janela);
        return false;
    }
}

namespace {

// Another window or a pop-up menu taking the focus for a while is no leaving of the field: the
// focus comes back to it, as when a search dialog opened from the field's own button closes.
bool focoSoSaiuDaJanela(Qt::FocusReason motivo) {
    return motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason;
}

class FiltroSaida : public QObject {
public:
    FiltroSaida(QWidget* campo, std::function<void()> manipulador)
        : QObject(campo)
        , m_manipulador(std::move(manipulador)) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::FocusOut &&
            !focoSoSaiuDaJanela(static_cast<QFocusEvent*>(evento)->reason())) {
            chamadaProtegida(m_manipulador, qobject_cast<QWidget*>(objeto)->window());
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> m_manipulador;
};

} // namespace

void conectaSaida(QWidget* campo, std::function<void()> manipulador) {
    campo->installEventFilter(new FiltroSaida(campo, std::move(manipulador)));
}
