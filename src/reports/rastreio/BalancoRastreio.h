#pragma once

#include "TracaRastreio.h"

// The trace's figures, each computed once: the first page's levels, the flow picture's boxes and
// arrows, the mass balance and the CSV all read these, so they cannot disagree.
struct Figura {
    qint64 quantidade = 0;
    double peso = 0; // kg
    void soma(double kg) {
        ++quantidade;
        peso += kg;
    }
};

struct BalancoRastreio {
    // The suspects' quarters and what became of them.
    Figura quartos;            // every quarter of the suspects, as weighed when made
    Figura desossados;         // weighed into a production order (kg weighed in)
    Figura expedidosInteiros;  // shipped whole and not back (kg loaded)
    Figura quartosDevolvidos;  // shipped whole and back in the plant (kg returned)
    Figura quartosEmEstoque;   // never left the plant
    double diferencaQuartos() const {
        return quartos.peso - desossados.peso - expedidosInteiros.peso - quartosDevolvidos.peso -
               quartosEmEstoque.peso;
    }
    // The production batches: what went in, the suspects' part of it, what came out.
    Figura lotesProducao;      // batches; kg: everything weighed into them
    double entradasSuspeitas = 0; // kg of the suspects' quarters among the inputs
    Figura lotesProduto;       // product lots; kg made
    double rendimento() const { return lotesProducao.peso > 0 ? lotesProduto.peso / lotesProducao.peso : 0; }
    // The boxes made, and what became of them (kg as made).
    Figura caixas;
    Figura caixasExpedidas;
    Figura caixasDevolvidas;
    Figura caixasEmEstoque;
    double pesoNaCarga = 0;    // kg of product loaded on the client orders, as loaded
    double diferencaProduto() const {
        return lotesProduto.peso - caixasExpedidas.peso - caixasDevolvidas.peso - caixasEmEstoque.peso;
    }
    // Where it went.
    Figura pedidos;
    Figura notas;              // kg billed by the invoices that stand
    Figura notasCanceladas;
    Figura clientes;
    // What to hold: quarters and boxes still in the plant (in stock or back from a client).
    Figura emEstoque() const {
        return Figura{quartosEmEstoque.quantidade + quartosDevolvidos.quantidade +
                          caixasEmEstoque.quantidade + caixasDevolvidas.quantidade,
                      quartosEmEstoque.peso + quartosDevolvidos.peso + caixasEmEstoque.peso +
                          caixasDevolvidas.peso};
    }
};

// A difference below a gram is the rounding of the weights, not a difference.
bool diferencaSignificativa(double kg);

BalancoRastreio balancoDoRastreio(const Rastreio& rastreio);
