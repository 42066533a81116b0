#pragma once

#include <QObject>

class QCheckBox;
class QDateTimeEdit;

// A period filter row of a report screen: a start and an end field (a date, or a date and
// time) and the check box that switches the filter on, enabling the two fields.
class LinhaPeriodo : public QObject {
    Q_OBJECT

public:
    enum class Tipo { Data, DataHora };
    LinhaPeriodo(QWidget* pai, Tipo tipo, bool ligado);

    QDateTimeEdit* inicio;
    QDateTimeEdit* fim;
    QCheckBox* filtrar;

    // Enables or disables both fields (white on, button face off).
    void habilita(bool ligado);
    // The switch as the queries take it: 1 on, 0 off.
    qint16 filtro() const;
};
