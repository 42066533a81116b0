#pragma once

#include "LinhaCodigo.h"

#include <QString>

// The family and habilitation filters the deboned quarters map and the shipping map share.

// Family code: its description from KORVA_PCP.FAMILIA; an unknown code is a warning that also
// stops the focus change.
RegraBuscaCodigo regraFamilia();
// Habilitation: its description from KORVA_PEC.DESTINO_ABATE; an unknown one is an error box,
// and the user goes on.
RegraBuscaCodigo regraHabilitacao();
// The habilitation search's list: code, "SIGLA - DESCRICAO", active flag, and the row 0.
QString sqlPesquisaHabilitacao();

// The piece type (1, 2, 3) of the family with this code; 0 for the code 0; `anterior` when the
// family has no row. A reference that is not a whole number stops the run with the conversion
// error.
qint32 referenciaDaFamilia(double codigoFamilia, qint32 anterior);
