#pragma once

#include "TempDatabase.h"

namespace testesr14 {

// One company (SIF 1234), its slaughter line 1 without a SIF of its own, and lots shipped on
// three orders, each chosen to go one road of the quarters shipping map (ids in
// PlantaMinimaR14.cpp). Slaughter records: 5 and 8 with weighing, age class and quality; 6
// without an age class. Client 50.
//
//   shipped lot  box   order (romaneio, date)   quarter         branch  SIF          listed
//   21           1001  501 (900, 10/12)         5 side A (x2)   1       company's    yes, once
//   22           1002  501                      5 side B        2       1234 (lot's) yes
//   24           1003  501                      6 side A        1       company's    legend only
//   26           1006  501                      5 side B        2       company's    family of
//                                                                                    piece type 0
//   27           1007  501                      8 side B        2       company's    no family
//   23           1004  502 (901, 11/12)         8 side A        3       receipt 777  yes (lot 555)
//   25           1005  503 (none, 12/12)        5 side A        1 and 3 1234         twice
//
// Quarter 5 side A is quartered twice into lot 11 (a duplicate record). Box 1005 holds an own
// lot and a received one of the same side, the latter from a receipt without a destination.
// Order 503's only invoice is cancelled.
void criaPlantaMinima(testsupport::TempDatabase& db);

} // namespace testesr14
