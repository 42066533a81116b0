#pragma once

#include "NumEdit.h"

// A code field of the numeric kind whose zero reads as empty text, the way the report screens'
// currency edits show it: while the field is not being typed into, a value of 0 leaves the text
// empty, so the field shows no code as nothing. Typing "0" is still allowed; leave handlers that
// run before the field empties itself read a 0 as no code too.
class NumEditZeroVazio : public TNumEdit {
    Q_OBJECT

public:
    explicit NumEditZeroVazio(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void esvaziaZero();
};
