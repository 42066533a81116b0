#pragma once

#include "GrafoRastreio.h"
#include "InicioRastreio.h"

#include <QStringList>
#include <stdexcept>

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
struct Rastreio {
    InicioRastreio inicio;
    GrafoRastreio grafo;
};

// Runs the trace on the session's connection (key lists 11 to 17 of the session). Throws
// InicioRecusado for an unknown or ambiguous start; database errors travel unchanged.
Rastreio tracaRastreio(const InicioRastreio& inicio);
