#pragma once

#include "TracaRastreio.h"

#include <QDateTime>
#include <QJsonObject>

// The trace as a GS1 EPCIS 2.0 document in JSON-LD, for the recall systems of clients and
// authorities. Every node is a class-level identifier (a lot weighed in kilos) named by a URI of
// its own (uriDoNo) and described in the header's master data (kind, label, kg, followed, its
// attributes by their English terms); the edges are the events, each quantity in KGM:
//   - slaughter or reception of an animal: ObjectEvent ADD, "commissioning";
//   - quartering: one TransformationEvent per quarter lot, its animals in, the lot out;
//   - deboning: one TransformationEvent per production batch (transformationID the batch),
//     what was weighed in as inputs, the product lots it made as outputs;
//   - loading: AggregationEvent ADD, "loading", the order's shipment as parent and the boxes
//     and whole quarters loaded on it as children;
//   - shipping: ObjectEvent OBSERVE, "shipping", the order's invoices as "inv" business
//     transactions and its client as the owning party;
//   - any other link: a TransformationEvent of one input and one output.
// Kilos travel in the quantities; where a standard field takes none (an order's client and
// invoices), in "korva:kg" beside it.
QJsonObject documentoEpcis(const Rastreio& rastreio, const QDateTime& criacao);

// A node's identifier in the document ("animal:17" → "urn:korva:rastreio:animal:17") and back;
// the same record has the same identifier in every run and from every start.
QString uriDoNo(const QString& id);
QString idDaUri(const QString& uri);
