#pragma once

#include "TempDatabase.h"

#include <optional>

namespace testesr13 {

// A plant of one company and seven deboning weighings on line 1, each chosen to go through one
// road of the deboned quarters map, and a few on lines 2 and 3 (ids, weights and times in
// PlantaMinimaR13.cpp):
//
//   weight  road                                     order  side  chamber     habilitation
//   50.5    quartered carcass 1, side A              100    A     11          UE (carcass A)
//   48.25   quartered carcass 1, side B              100    B     11 or 12 S  UE or CHI (B)
//   60      unquartered carcass 2                    101    B     11          RUS (slaughter lot)
//   33      unquartered carcass 2, no piece type     102    A     11          RUS
//   20      lot weighed by piece (two 'P' rows)      100    A     none        MI (internal)
//   70.125  received lot, product type 4             101    B     12 S        RUS (reception)
//   99      a weighing of another line (2)           200    -     -           -
//   41      line 3: received lot, traced slaughter   300    A     none        UE (reception)
//   42      line 3: received lot, no traced item     300    A     none        UE (reception)
//           and no slaughter date
//
// Carcass 1 is classified for Chile on side B only. The B columns (chamber 12, a
// sequestration chamber, and CHI) apply only under band declassification.
void criaPlantaMinima(testsupport::TempDatabase& db);

// The company's UTILIZA_DESCLASSIFICACAO_BANDA; no value removes its parameter row.
void defineDesclassificacaoBanda(testsupport::TempDatabase& db, std::optional<int> valor);

// Fixture ids the tests name.
inline constexpr int HabilitacaoUE = 1;
inline constexpr int HabilitacaoRussia = 4;
inline constexpr int HabilitacaoMercadoInterno = 3;

} // namespace testesr13
