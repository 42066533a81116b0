#pragma once

#include "TempDatabase.h"

#include <QDate>

namespace testesr20 {

// A deboning plant of one company, chosen so that every road of the production synthesis has
// a row (ids and values in PlantaMinimaR20.cpp). Production dates are 10/12/2026 unless said.
//
//   order  line  what it has
//   100    1     PICANHA for Germany (UE, priority 1): two lots, 7 pieces and 9 kg each (an
//                average of 18/14 pieces that integer division gets wrong); MAMINHA without a
//                sales order: 2 pieces, 250 kg (an average past 99.99), and one more lot on
//                11/12; a product without conservation type and one without group (dropped);
//                a returned lot (dropped). Inputs: a quartered hindquarter from a chamber
//                opening, side A, matured (slaughter lot UE, no final habilitation) and an
//                unquartered one whose carcass has final habilitation CHI (B: UE).
//   101    1     MAMINHA for a sales order of habilitation CHI and no country. Input: a
//                forequarter whose only chamber-opening item is side B.
//   102    1     no output: one item (PICANHA) and a hindquarter weighed on 10/12 (lot UE).
//   103    2     no output, weighed on 05/12 (outside the default period).
//   200    2     PICANHA for a sales order with neither habilitation nor country; the line
//                has its own SIF and place.
//   300    3     a slaughter line's order with lots (never printed).
void criaPlantaMinima(testsupport::TempDatabase& db);

inline const QDate kDia{2026, 12, 10};
inline const QDate kDiaSeguinte{2026, 12, 11};

} // namespace testesr20
