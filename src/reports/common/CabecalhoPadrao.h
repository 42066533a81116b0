#pragma once

#include "platform/report/ReportModel.h"

#include <vector>

// The page header the report screens share: the company logo at the top left (`ppImage1`,
// filled once per window by CarregaLogotipoEmpresa), the title at the top right, a framed box
// of filter rows (bold caption, then the value items the report names), the inspection-service
// text (`SIF` of the main pipeline) and the grey report-code box at the frame's lower right.
struct LinhaFiltroCabecalho {
    double topo = 0;
    QString rotulo;
    // Texts, labels or data texts placed in the band; those of a row with a region, relative to
    // the region.
    std::vector<platform::report::ReportItem> valores;
    // A row that appears only with its filter stands in a region of this name, hidden with it.
    QString regiao;
};

struct CabecalhoPadrao {
    double altura = 0;
    platform::report::RectMm logo;
    bool logoMantemProporcao = true;
    QString titulo;
    double topoTitulo = 0;
    double fimTitulo = 0;             // the title ends here (right-aligned)
    platform::report::RectMm moldura; // the frame of the filter rows
    double esquerdaRotulo = 0;
    double larguraRotulo = 0; // captions end at esquerdaRotulo + larguraRotulo
    std::vector<LinhaFiltroCabecalho> linhas;
    double topoSif = 0;
    double fimSif = 0; // the SIF text ends here (right-aligned)
    QString codigo;    // "R13", "R14"...
    platform::report::RectMm caixaCodigo;
    double topoCodigo = 0;
    double fimCodigo = 0; // the code ends here (right-aligned)
};

// Fills the band with the header's items, in print order.
void montaCabecalhoPadrao(platform::report::Band& banda, const CabecalhoPadrao& cabecalho);
