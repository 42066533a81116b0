#pragma once

#include "platform/data/Parameter.h"

#include <QDateTime>

// The filters of one run of the deboned quarters map as plain values: what the window's
// controls hold when the run starts, or what the command line and the tests ask for.
struct FiltrosR13 {
    double linha = 1;
    qint32 referencia = 0;   // piece type of the family: 1, 2, 3; 0 every type
    double habilitacao = 0;  // 0: every habilitation
    bool sequestro = true;   // quarters in sequestration chambers too
    bool porHorario = false; // each order's rows by deboning time, not slaughter sequence
    bool filtrarOP = false;  // only the orders of key list 1
    bool filtrarAbate = false;
    QDate abateDe;
    QDate abateAte; // the whole day
    bool filtrarDesossa = false;
    QDateTime desossaDe;
    QDateTime desossaAte;
};

// Binds every parameter of the report's query and of the legend's from the filters, each with
// the type its query declares for it (the legend takes its numbers as floating point).
void defineParametrosRelatorio(platform::data::ParameterList& parametros, const FiltrosR13& f);
void defineParametrosLegenda(platform::data::ParameterList& parametros, const FiltrosR13& f);
