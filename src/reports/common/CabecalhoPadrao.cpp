#include "CabecalhoPadrao.h"

#include "platform/report/ReportItems.h"

using namespace platform::report;
using namespace platform::report::items;

namespace {

constexpr unsigned int kCinzaCodigo = 0xEEEEEE;
constexpr double kAlturaLinha = 3.4;

} // namespace

void montaCabecalhoPadrao(Band& banda, const CabecalhoPadrao& c) {
    banda.heightMm = c.altura;
    ReportItem logo = image(QStringLiteral("ppImage1"), c.logo, c.logoMantemProporcao);
    banda.items.push_back(logo);
    constexpr double kLarguraTitulo = 100;
    banda.items.push_back(label(QStringLiteral("ppLblTitulo"), c.titulo,
                                {c.fimTitulo - kLarguraTitulo, c.topoTitulo, kLarguraTitulo, 6},
                                arial(14, true), HAlign::Right));
    banda.items.push_back(shape(QStringLiteral("ppShpFiltros"), c.moldura));

    const FontSpec rotulo = arial(8, true);
    for (const LinhaFiltroCabecalho& linha : c.linhas) {
        if (linha.regiao.isEmpty()) {
            banda.items.push_back(
                label(QString(), linha.rotulo,
                      {c.esquerdaRotulo, linha.topo, c.larguraRotulo, kAlturaLinha}, rotulo,
                      HAlign::Right));
            banda.items.insert(banda.items.end(), linha.valores.begin(), linha.valores.end());
            continue;
        }
        std::vector<ReportItem> filhos{label(QString(), linha.rotulo,
                                             {c.esquerdaRotulo, 0, c.larguraRotulo, kAlturaLinha},
                                             rotulo, HAlign::Right)};
        filhos.insert(filhos.end(), linha.valores.begin(), linha.valores.end());
        banda.items.push_back(region(linha.regiao, {0, linha.topo, c.moldura.width, kAlturaLinha},
                                     std::move(filhos)));
    }

    constexpr double kLarguraSif = 150;
    banda.items.push_back(dataText(QStringLiteral("ppDBSif"), QStringLiteral("SIF"),
                                   {c.fimSif - kLarguraSif, c.topoSif, kLarguraSif, kAlturaLinha},
                                   arial(8, false, true), HAlign::Right));
    banda.items.push_back(shape(QStringLiteral("ppShpCodigo"), c.caixaCodigo, false, kCinzaCodigo));
    banda.items.push_back(label(QStringLiteral("ppLblCodigo"), c.codigo,
                                {c.caixaCodigo.x, c.topoCodigo, c.fimCodigo - c.caixaCodigo.x, 4.6},
                                arial(11, true), HAlign::Right));
}
