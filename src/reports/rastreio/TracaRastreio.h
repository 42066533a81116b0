#pragma once

#include "GrafoRastreio.h"
#include "InicioRastreio.h"

#include <QDateTime>
#include <QStringList>
#include <stdexcept>
#include <vector>

// A start that names nothing, or several things: its message says which and, for several,
// lists them and asks for what tells them apart.
class InicioRecusado : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One recall trace, from the start back to the suspect animals (every animal in a product, an
// order or an invoice is one), then forward from them to everything made from them and
// everywhere it went. Animals that share a production order with a suspect are listed and not
// followed, so the trace stays bounded.
//
// The product database does not record which input went into which box: every input of a
// production order feeds every batch (order and production date) of it, as the production
// synthesis prints them.
// A box a production batch of the trace made, and what became of it: on a client order, still
// in the plant, or back from a client (more returns than shipments of its number: it is here).
struct CaixaRastreio {
    enum class Situacao { Expedida, EmEstoque, Devolvida };
    qint64 lote = 0;      // its LOTE_ENTRADA
    QString loteProduto;  // the product lot's node
    QString caixa;        // box number
    QString produto;      // "501 - PICANHA"
    QDate producao;
    double peso = 0;      // kg made
    QString camara, endereco;
    int expedicoes = 0, devolucoes = 0;
    Situacao situacao() const;
};

// A box or quarter of the trace that left on a client order.
struct CaixaExpedida {
    QString pedido;   // the order's node
    qint64 lote = 0;  // the lot in stock it left from (a product box or a quarter)
    QString caixa;    // box number
    double peso = 0;  // kg loaded
    bool devolvida = false; // came back to the plant since
};

struct Rastreio {
    InicioRastreio inicio;
    GrafoRastreio grafo;
    std::vector<CaixaRastreio> caixas; // in the order of the product lots
    std::vector<CaixaExpedida> expedidas; // by order
    QDateTime feitoEm;                 // the server's time when the trace began
    double segundos = 0;               // how long it took
};

// Runs the trace on the session's connection (key lists 11 to 17 of the session). Throws
// InicioRecusado for an unknown or ambiguous start; database errors travel unchanged.
Rastreio tracaRastreio(const InicioRastreio& inicio);
