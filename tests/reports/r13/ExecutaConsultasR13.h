#pragma once

#include "platform/data/Connection.h"
#include "platform/data/DataSet.h"

#include <QDateTime>

namespace testesr13 {

// The filters of a run of the deboned quarters map, as the window binds them. Both date
// windows are off unless a test turns them on.
struct FiltrosR13 {
    double linha = 1;
    qint64 referencia = 0;
    double habilitacao = 0;
    bool sequestro = true;
    bool porHorario = false;
    bool filtrarOP = false;
    bool filtrarAbate = false;
    QDate abateDe;
    QDate abateAte; // whole day
    bool filtrarDesossa = false;
    QDateTime desossaDe;
    QDateTime desossaAte;
};

// Opens the report's rows and the legend with the parameter types each query declares.
platform::data::DataSet abreRelatorio(platform::data::Connection& conexao, const FiltrosR13& f);
platform::data::DataSet abreLegenda(platform::data::Connection& conexao, const FiltrosR13& f);

} // namespace testesr13
