#pragma once

#include "TracaRastreio.h"

#include <QDate>
#include <QString>
#include <vector>

// What to hold: the quarters and boxes of the trace still in the plant (never shipped, or back
// from a client), by chamber and address, those without one last.
struct ItemEmEstoque {
    QString camara, endereco;
    bool quarto = false;
    QString caixa;    // box number
    QString produto;  // "501 - PICANHA"
    QString origem;   // "lote 101, abate 09/12/2026" or "O.P. 700"
    QString situacao; // "em estoque", "devolvido" (a quarter), "devolvida" (a box)
    QDate data;
    double peso = 0;     // kg
    QString loteProduto; // a box's product lot node; empty for a quarter
    qint64 lote = 0;     // a box's LOTE_ENTRADA
};

// One item a row: the machine-readable list (the CSV), every box reachable.
std::vector<ItemEmEstoque> itensEmEstoque(const Rastreio& rastreio);

// What a person reads to hold them: a quarter a line; the boxes of one product lot that stand in
// one place (chamber and address) in one situation, one line, their numbers as runs with their
// counts ("1021–1187 (167)"). A run holds every box of that lot in that place numbered from its
// first to its last, and no other: it breaks at a box of the lot in the same place that is on
// another line (one back from a client beside ones never shipped), so whoever holds the run at
// that place holds what it counts. Numbers in between that left on an order, stand elsewhere or
// belong to other lots (other cuts boxed on the same line) are not in it; the line's product and
// origin name the lot.
struct LinhaEmEstoque {
    ItemEmEstoque item; // the first of the line (for a group: its place, product, origin, date)
    QString caixas;     // the runs: "1021–1187 (167), 1190, 1195–1196 (2)"
    qint64 quantidade = 0;
    double peso = 0; // kg of the line
};

std::vector<LinhaEmEstoque> agrupaEmEstoque(const std::vector<ItemEmEstoque>& itens,
                                            const std::vector<CaixaRastreio>& caixas);
