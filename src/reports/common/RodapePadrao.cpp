#include "RodapePadrao.h"

#include "platform/report/ReportItems.h"

using namespace platform::report;
using namespace platform::report::items;

void montaRodapePadrao(Band& banda, const RodapePadrao& r) {
    banda.heightMm = r.altura;
    banda.items.push_back(horizontalRule(QString(), {0, 0, r.largura, 0}, points(0.75)));
    banda.items.push_back(label(QString(), QStringLiteral("TRELVANO Software"),
                                {0, r.topo, 40, r.caixaUsuario.height}, r.fonte));
    banda.items.push_back(
        label(QString(), r.rotuloUsuario, r.caixaRotuloUsuario, r.fonte, HAlign::Right));
    banda.items.push_back(
        dataText(QStringLiteral("ppDBUsuario"), r.campoUsuario, r.caixaUsuario, r.fonte));
    banda.items.push_back(label(QStringLiteral("ppLblEmissao"), QStringLiteral("Emissão:"),
                                r.caixaRotuloEmissao, r.fonte, HAlign::Right));
    banda.items.push_back(systemVariable(QStringLiteral("ppSystemVariable1"),
                                         SystemVariable::PrintDateTime, r.caixaEmissao, r.fonte,
                                         HAlign::Left, r.formatoEmissao));
    banda.items.push_back(systemVariable(QStringLiteral("ppPagina"), SystemVariable::PageNofM,
                                         r.caixaPagina, r.fonte, HAlign::Right, r.formatoPagina));
}

void mostraEmissao(Report& relatorio, bool imprimeDataEmissao) {
    relatorio.item(QStringLiteral("ppLblEmissao")).visible = imprimeDataEmissao;
    relatorio.item(QStringLiteral("ppSystemVariable1")).visible = imprimeDataEmissao;
}
