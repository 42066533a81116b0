#pragma once

#include "platform/data/Value.h"
#include "platform/report/ReportModel.h"

#include <QString>

// The steps every report screen's run shares, each once.

// The company's rule for report footers: KORVA_PEC.PARAMETROS.DATA_EMISSAO_RELATORIO = 1 prints
// the issue date and time; no row, or any other value, does not.
bool LeImprimeDataEmissao(const platform::data::Value& codigoEmpresa);

// The company logo, put into the report's image once per window: `carregado` remembers the
// attempt, which is made only while the image is shown. Any failure leaves the image as it
// was; the report prints without a logo.
void CarregaLogotipoUmaVez(platform::report::ReportItem& imagem, bool& carregado);

// A memo of whole numbers, one per line, written to a key list of the session (emptied first).
// Blank lines are skipped and each value is written once; leading blanks are accepted, trailing ones are not. A line that is
// not a whole number stops with "'<line>' não é um valor inteiro válido".
struct ListaDigitada {
    bool filtrar = false; // at least one value was written
    QString texto;        // the lines as typed, joined by ", "; `semFiltro` when none
};
ListaDigitada InsereListaInteiros(qint32 chave, const QString& memo, const QString& semFiltro);
