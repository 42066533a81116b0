#pragma once

#include <QDateTimeEdit>

// A date (or date and time) field that is one stop of its window's tab order: Tab and
// Shift+Tab leave it, where Qt's date edit walks through its day, month, year (and hour,
// minute, second) first. Typing and the arrow keys still move between the parts.
class CampoData : public QDateTimeEdit {
    Q_OBJECT

public:
    enum class Tipo { Data, DataHora };
    CampoData(Tipo tipo, QWidget* pai);

protected:
    bool event(QEvent* evento) override;
};
