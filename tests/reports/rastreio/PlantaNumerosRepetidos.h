#pragma once

#include "TempDatabase.h"

namespace testesrastreio {

// The trace's small plant (PlantaRastreio.h) with the numbers a plant reuses: the printed day
// number of animal 2 (105000000000002, company 1, 10/12) on another slaughter day of the same
// company and on the same day of another company, and the ear tag of animal 1 (11111111,
// company 1, 10/12) on another slaughter day of the same company. None of them has quarters.
//
//   animal  company  slaughter  seq  number
//   7       1        11/12      4    day number 105000000000002
//   8       2        10/12      2    day number 105000000000002
//   9       1        11/12      5    ear tag 11111111
void criaPlantaNumerosRepetidos(testsupport::TempDatabase& db);

} // namespace testesrastreio
