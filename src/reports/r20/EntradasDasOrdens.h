#pragma once

#include "FiltrosR20.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

#include <map>
#include <utility>
#include <vector>

// The inputs of the orders a run prints, both lists (by line and by habilitation), read for
// every order at once and handed out an order at a time. Each order's lists are what reading
// that order alone gives, row for row: the queries take the orders asked from key list 5 and
// key each line to its order, and a list is cut from the whole by that key.
class EntradasDasOrdens {
public:
    struct Listas {
        platform::data::DataSet entradas;
        platform::data::DataSet porHabilitacao;
    };

    // Reads the two queries, already set on their connection with the inputs' SQL.
    EntradasDasOrdens(platform::data::Query& entradas, platform::data::Query& porHabilitacao);

    // Reads the inputs of every order given under the filters, replacing what was read before.
    void le(const FiltrosR20& filtros, const std::vector<OrdemDaEntrada>& ordens);
    // The lists of one order: those read with the others, or, for an order not among them or
    // filters other than those they were read with, read now alone.
    Listas daOrdem(const FiltrosR20& filtros, const OrdemDaEntrada& ordem);

private:
    // An order and its production date (a null date as the invalid one).
    using Chave = std::pair<double, QDate>;
    struct Lidas {
        std::map<Chave, platform::data::DataSet> porOrdem;
        platform::data::DataSet vazia; // the fields of the list, no rows
    };

    Lidas separa(platform::data::Query& consulta, const FiltrosR20& filtros);
    static platform::data::DataSet listaDe(const Lidas& lidas, const Chave& chave);

    platform::data::Query& m_entradas;
    platform::data::Query& m_porHabilitacao;
    FiltrosR20 m_filtros;
    std::vector<Chave> m_pedidas; // sorted, each once
    Lidas m_lidasEntradas;
    Lidas m_lidasPorHabilitacao;
};
