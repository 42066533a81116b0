#pragma once

#include "platform/data/Query.h"

#include <QDateTime>
#include <QString>

// The filters of one run of the quarters shipping map as plain values: what the window's
// controls hold when the run starts, or what the command line and the tests ask for.
struct FiltrosR14 {
    double linha = 0;
    qint32 referencia = 0;             // piece type of the family: 1, 2, 3; 0 every type
    double habilitacao = 0;            // 0: every habilitation
    QString sif = QStringLiteral("0"); // as typed; "0" every inspection number
    double pedido = 0;                 // 0: every order
    double romaneio = 0;               // 0 or less: no romaneio condition
    // Which weight the own quarters print: 1 the order-item lot's, 0 the shipped lot's.
    double pesoFinalExpedicao = 0;
    bool filtrarAbate = true;
    QDate abateDe;
    QDate abateAte;
    bool filtrarCarregamento = true;
    QDateTime carregamentoDe;
    QDateTime carregamentoAte;
};

// The weight choice from the product's configuration: GERAR_ESTOQUE_ABATE "P" gives 1,
// anything else (or no value) 0.
double pesoFinalExpedicaoConfigurado();

// Puts the query back to its template, inserts the conditions of the filters that are on and
// binds every parameter, each with the type the run gives it.
void preparaConsultaRelatorio(platform::data::Query& consulta, const QString& modelo,
                              const FiltrosR14& f);
void preparaConsultaLegenda(platform::data::Query& consulta, const QString& modelo,
                            const FiltrosR14& f);
