#include "CampoData.h"

#include <QKeyEvent>

namespace {

const QDate kDataInicial(2000, 1, 1);

} // namespace

CampoData::CampoData(Tipo tipo, QWidget* pai)
    : QDateTimeEdit(tipo == Tipo::Data ? QVariant(kDataInicial)
                                       : QVariant(QDateTime(kDataInicial, QTime(0, 0))),
                    tipo == Tipo::Data ? QMetaType::QDate : QMetaType::QDateTime, pai) {}

bool CampoData::event(QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool tab = tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab;
        if (tab && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool adiante =
                tecla->key() == Qt::Key_Tab && !tecla->modifiers().testFlag(Qt::ShiftModifier);
            // The widget's own focus move, not the date edit's move to its next part.
            QAbstractSpinBox::focusNextPrevChild(adiante);
            return true;
        }
    }
    return QDateTimeEdit::event(evento);
}
