#pragma once

#include "BalancoRastreio.h"
#include "TracaRastreio.h"
#include "platform/data/DataSet.h"

#include <QString>
#include <vector>

// The trace as the sections a recall is worked in, each a data set the printed report, the
// CSV files and the screen read: clients to notify, shipments, product lots, production
// batches, quarters and their fate, animals, what to hold in the plant and the mass balance. Plus
// the first page's counts and weights by level, from the same figures as the balance.
struct ContagemNivel {
    QString nivel;  // "Animais suspeitos"
    qint64 quantidade = 0;
    double peso = 0; // kg; 0 when the level has none to show
};

struct SecoesRastreio {
    platform::data::DataSet clientes;
    platform::data::DataSet expedicoes;
    platform::data::DataSet lotesProduto;
    platform::data::DataSet lotesProducao;
    platform::data::DataSet quartos;
    platform::data::DataSet animais;
    platform::data::DataSet emEstoque; // quarters and boxes still in the plant, by chamber
    platform::data::DataSet balanco;   // kg in and out at each level
    platform::data::DataSet resumo; // one row: the header's and footer's fields
    std::vector<ContagemNivel> contagens;
    BalancoRastreio figuras;
};

SecoesRastreio montaSecoes(const Rastreio& rastreio, const QString& usuario);
