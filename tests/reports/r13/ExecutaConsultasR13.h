#pragma once

#include "FiltrosR13.h"
#include "platform/data/Connection.h"
#include "platform/data/DataSet.h"

#include <QDateTime>

namespace testesr13 {

// The filters of a run, as the window binds them.
using FiltrosR13 = ::FiltrosR13;

// Opens the report's rows and the legend with the parameter types each query declares.
platform::data::DataSet abreRelatorio(platform::data::Connection& conexao, const FiltrosR13& f);
platform::data::DataSet abreLegenda(platform::data::Connection& conexao, const FiltrosR13& f);

} // namespace testesr13
