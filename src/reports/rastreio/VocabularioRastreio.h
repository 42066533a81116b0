#pragma once

#include "GrafoRastreio.h"

#include <QJsonObject>
#include <QString>

// How a node's attributes are named where other systems read them (the JSON and the EPCIS
// document): the trace names them as the plant does ("data_abate"); outside they take one
// language, the one of the JSON's own keys ("slaughter_date"), and dates their ISO form.
struct TermoRastreio {
    const char* tipo;    // the node kind it belongs to; nullptr for every kind
    const char* atributo;
    const char* termo;
    bool data;           // the value is a date "DD/MM/AAAA", written "AAAA-MM-DD"
};

// The term of an attribute of a node kind; nullptr when the vocabulary has none.
const TermoRastreio* termoDoAtributo(const QString& tipo, const QString& atributo);
// Every term the vocabulary gives (for checks that nothing outside it is written).
QStringList termosDoVocabulario();
// The node's attributes by their terms, dates in ISO; an attribute without a term keeps its name.
QJsonObject atributosExportados(const NoRastreio& no);
// Back from the terms to the trace's own names and dates.
QJsonObject atributosImportados(const QString& tipo, const QJsonObject& exportados);
