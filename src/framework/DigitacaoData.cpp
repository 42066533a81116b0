#include "DigitacaoData.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace {

class SelecionaParteClicada : public QObject {
public:
    SelecionaParteClicada(QDateTimeEdit* campo, QLineEdit* texto)
        : QObject(campo)
        , m_campo(campo)
        , m_texto(texto) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == m_texto && evento->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
            // After the edit has placed the cursor, and only when the click did not select.
            QTimer::singleShot(0, m_campo, [campo = m_campo, texto = m_texto] {
                if (!texto->hasSelectedText() && campo->hasFocus()) {
                    campo->setSelectedSection(campo->currentSection());
                }
            });
        }
        return false;
    }

private:
    QDateTimeEdit* m_campo;
    QLineEdit* m_texto;
};

} // namespace

void habilitaDigitacaoAposClique(QDateTimeEdit* campo) {
    if (auto* texto = campo->findChild<QLineEdit*>()) {
        texto->installEventFilter(new SelecionaParteClicada(campo, texto));
    }
}
