#include "NumEditZeroVazio.h"

#include <QFocusEvent>

NumEditZeroVazio::NumEditZeroVazio(QWidget* parent)
    : TNumEdit(parent) {
    setText(QString());
    // setValue(0) and setText("0") from a handler, outside typing, read as empty too.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!hasFocus()) {
            esvaziaZero();
        }
    });
}

void NumEditZeroVazio::esvaziaZero() {
    if (!text().isEmpty() && Value() == 0) {
        setText(QString());
    }
}

void NumEditZeroVazio::focusInEvent(QFocusEvent* e) {
    TNumEdit::focusInEvent(e);
    if (Value() == 0) {
        setText(QString());
    }
}

void NumEditZeroVazio::focusOutEvent(QFocusEvent* e) {
    TNumEdit::focusOutEvent(e);
    if (!hasFocus()) {
        esvaziaZero();
    }
}

void NumEditZeroVazio::paintEvent(QPaintEvent* e) {
    if (!hasFocus() && Value() == 0) {
        QLineEdit::paintEvent(e); // nothing to draw but the frame
        return;
    }
    TNumEdit::paintEvent(e);
}
