#pragma once

#include "platform/data/Parameter.h"

#include <QDate>

// The filters of one run of the deboning production synthesis as plain values: what the
// window's controls hold when the run starts, or what the command line and the tests ask for.
// The lists (orders, piece types, destinations, orders without output) travel in the session's
// key lists 1 to 4, written before any query opens.
struct FiltrosR20 {
    double linha = 0; // 0: every line
    bool filtrarProducao = true;
    QDate producaoDe;
    QDate producaoAte;
    bool filtrarAbate = false;
    QDate abateDe;
    QDate abateAte;
    bool filtrarTipoPeca = true;     // key list 2 holds the piece types to report
    bool filtrarDestino = false;     // key list 3 holds the destination codes to report
    double produto = 0;              // product code; 0: every product
    bool agruparHabilitacao = false; // inputs by piece type and habilitation

    bool operator==(const FiltrosR20&) const = default;
};

// The order and production date whose inputs a sub-report lists: the first row of each order.
// An empty report gives order 0 and the zero date, which select nothing.
struct OrdemDaEntrada {
    double op = 0;
    QDate producao{1899, 12, 30};
};

// Each query's parameters from the filters, with the type the window sets each as: flags as
// integers, keys and codes as floating point, dates as dates without a time part.
void defineParametrosRelatorio(platform::data::ParameterList& parametros, const FiltrosR20& f);
// Both input lists take the same parameters; the orders they list are in key list 5.
void defineParametrosEntradas(platform::data::ParameterList& parametros, const FiltrosR20& f);
void defineParametrosSemSaida(platform::data::ParameterList& parametros, const FiltrosR20& f);
void defineParametrosOrdensPeriodo(platform::data::ParameterList& parametros, const FiltrosR20& f);
