#pragma once

#include "platform/report/ReportModel.h"

// The page footer the report screens share, under a rule across the page: "TRELVANO Software"
// at the left, the session's user, the issue date and time ("Emissão:", shown by the company's
// rule, see mostraEmissao) and, at the right, the page number and count.
struct RodapePadrao {
    double largura = 0;
    double altura = 0;
    double topo = 0; // of the line of text
    platform::report::FontSpec fonte;
    QString rotuloUsuario = QStringLiteral("Usuário:");
    QString campoUsuario = QStringLiteral("USUARIO");
    platform::report::RectMm caixaRotuloUsuario; // right-aligned
    platform::report::RectMm caixaUsuario;
    platform::report::RectMm caixaRotuloEmissao; // right-aligned
    platform::report::RectMm caixaEmissao;
    QString formatoEmissao = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    platform::report::RectMm caixaPagina; // right-aligned
    QString formatoPagina = QStringLiteral("Pág. %1 de %2");
};

void montaRodapePadrao(platform::report::Band& banda, const RodapePadrao& rodape);

// The company's rule (its DATA_EMISSAO_RELATORIO): the issue date and its caption print only
// when it says so.
void mostraEmissao(platform::report::Report& relatorio, bool imprimeDataEmissao);
