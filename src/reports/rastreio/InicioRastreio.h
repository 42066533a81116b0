#pragma once

#include <QDate>
#include <QString>

// Where one recall trace starts, as the screen or the command line gives it: exactly one kind,
// with its values. The company narrows an ear tag, a slaughter sequence, an order or an
// invoice number that several records share (0: not given).
struct InicioRastreio {
    enum class Tipo {
        Nenhum,
        Brinco,          // ear tag or SISBOV number; the slaughter date narrows it
        Abate,           // slaughter date and sequence
        LoteProducao,    // production order and production date
        Rastreabilidade, // printed traceability code "SSSS-DD/MM/AAAA-EE"
        Pedido,          // client order number
        Nota,            // invoice number
    };
    Tipo tipo = Tipo::Nenhum;
    QString brinco;
    QString codigo; // the traceability code as typed
    QDate data;     // slaughter date (Brinco: optional; Abate) or production date
    double numero = 0; // slaughter sequence, production order, order or invoice number
    double empresa = 0;

    // What the report's header says of the start ("Brinco 105123456789012").
    QString descricao() const;
    // How the trace goes back from this start to its suspects, as the report's start box says it.
    QString regra() const;
};

// A printed traceability code read as its parts; none when the text is not one.
struct CodigoRastreabilidade {
    int sif = 0;
    QDate abate;
    int empresa = 0;
};
bool leCodigoRastreabilidade(const QString& texto, CodigoRastreabilidade& codigo);
