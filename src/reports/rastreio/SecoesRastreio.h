#pragma once

#include "BalancoRastreio.h"
#include "TracaRastreio.h"
#include "platform/data/DataSet.h"

#include <QString>
#include <stdexcept>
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
    platform::data::DataSet recolhimento; // per client: shipped, recovered, still open
    platform::data::DataSet emEstoque; // quarters and boxes still in the plant, by chamber, one a row
    platform::data::DataSet emEstoqueAgrupado; // the same as printed: a lot's boxes in one place a row
    platform::data::DataSet balanco;   // kg in and out at each level
    platform::data::DataSet resumo; // one row: the header's and footer's fields
    std::vector<ContagemNivel> contagens;
    BalancoRastreio figuras;
};

// A list of recovered lots that does not read as one, or names what the trace did not ship.
class RecolhidoRecusado : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lots or boxes already recovered (or destroyed) as the user types them: numbers separated
// by commas or spaces, each a box number or a lot. Throws RecolhidoRecusado for anything else.
std::vector<qint64> leRecolhidos(const QString& texto);

// The sections; the recovered lots (box numbers or lots) close what they name at its client,
// and each must be a box or quarter the trace shipped.
SecoesRastreio montaSecoes(const Rastreio& rastreio, const QString& usuario,
                           const std::vector<qint64>& recolhidos = {});
