#pragma once

#include "TempDatabase.h"

namespace testesrastreio {

// A small plant where every road of the recall trace has one thing to find (ids and values in
// PlantaRastreio.cpp). Company 1 is SIF 2543, company 2 SIF 4218; a partner is SIF 3333.
//
//   animal  company  slaughter  seq  number            quarters (lot: fate)
//   1       1        10/12      1    ear tag 11111111  101 hindquarter: deboned in order 700 on
//                                                       11/12; 102 forequarter: shipped whole
//                                                       on order 5001
//   2       1        10/12      2    SISBOV 105..002   201: order 700; 202: in stock
//   3       1        11/12      1    ear tag 33333333  301: order 700 (a second slaughter day)
//   4       1        11/12      2    ear tag 44444444  401: order 710 (never reached from 1-3)
//   5       2        10/12      1    ear tag 11111111  551: in stock (same tag, sequence and
//                                                       day as animal 1, another company)
//   6       1        11/12      3    ear tag 66666666  601 forequarters of animals 4 and 6 in one
//                                                       lot, weighed piece by piece (45.5 and
//                                                       44.5 kg) into order 710
//   partner animal 1 (SIF 3333, seq 77, slaughtered 09/12): received lots 501 (order 700) and
//   502 (in stock).
//
// Animal 7 (company 1, 08/12, seq 1, ear tag 77777777): quarter 701 weighed into order 720, which
// made a box on 11/12 and another on 12/12 (two batches of one order).
//
// Quarter 102 came back from the client (a returned lot of its box, 49.8 kg, 13/12); quarter
// 202 stands in chamber 1 at Q-07, the ACEM box of lot 1003 in chamber 3 (sequestration) at A-01.
//
// Order 700 made, on 11/12, two boxes of PICANHA (item 7000, lots 1001 and 1002) and one of
// ACEM (item 7001, lot 1003); order 710 one of ACEM (item 7100). Box of lot 1001 and the
// forequarter 102 left on order 5001 (client 501, invoices 118001 cancelled and 118002; that box
// came back later, a returned lot of order 700, lot 1004), box
// of lot 1002 on order 5002 (client 502, invoice 118003), order 710's box on order 5003
// (client 503, invoice 118004). Company 2 has an order 5001 too (no items) and, on order
// 5004, an invoice 118003 of its own series.
void criaPlantaRastreio(testsupport::TempDatabase& db);

} // namespace testesrastreio
