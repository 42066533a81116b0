#include "LeiauteR14.h"

#include "CabecalhoPadrao.h"
#include "RodapePadrao.h"
#include "platform/report/ReportItems.h"

#include <array>

using namespace platform::report;
using namespace platform::report::items;
using platform::data::DataSet;

namespace {

constexpr double kLargura = 197.3; // A4 less 6.35 mm on each side
constexpr unsigned int kCinzaBarra = 0xEFEFEF;
constexpr unsigned int kPrata = 0xC0C0C0;

// Groups, outermost first; the counts restart at their own group.
constexpr int kGrupoFamilia = 0;
constexpr int kGrupoData = 1;
constexpr int kGrupoNota = 3;
constexpr int kGrupoProduto = 4;

// The detail's columns, in print order, with their headings in the invoice group's header.
struct Coluna {
    const char* titulo;
    const char* campo;
    double esquerda, largura;
};

constexpr std::array<Coluna, 7> kColunas{{
    {"Data Abate", "DATA_ABATE", 0, 13.2},
    {"Sequência", "SEQUENCIA", 13.0, 15.1},
    {"SISBOV", "NUMERO_DIA", 28.0, 28.8},
    {"Habilitação", "HABILITACAO", 56.6, 18.4},
    {"SIF Origem", "CODIGO_SIF", 74.6, 16.3},
    {"Cronologia", "CRONOLOGIA", 90.8, 30.9},
    {"Qualidade", "QUALIDADE", 121.5, 75.9},
}};

// The legend's count columns: caption, field, left and width.
struct ColunaLegenda {
    const char* titulo;
    const char* campo;
    double esquerda, largura;
    bool brancoQuandoZero;
};

constexpr std::array<ColunaLegenda, 4> kColunasLegenda{{
    {"Traseiro", "QUANTIDADE_TRASEIRO", 82.8, 28.0, true},
    {"Dianteiro", "QUANTIDADE_DIANTEIRO", 110.9, 28.5, true},
    {"Ponta de Agulha", "QUANTIDADE_PA", 139.4, 29.1, true},
    {"Total Geral", "QUANTIDADE_CLASSIFICACAO", 168.4, 29.2, false},
}};

// A total line in a full-width box: the caption ending at about 28 mm, the count of listed
// quarters right-aligned in 28.2-39.2 mm, and "Peças". Quarters are counted, never weighed.
void caixaTotal(Band& banda, const QString& nomeContagem, const QString& texto, int grupo,
                const FontSpec& fonte, double altura = 5.0) {
    banda.heightMm = altura;
    banda.items.push_back(shape(QString(), {0, 0.4, kLargura, altura - 0.8}));
    const double topo = (altura - 3.6) / 2;
    banda.items.push_back(label(QString(), texto, {2, topo, 26, 3.6}, fonte, HAlign::Right));
    banda.items.push_back(calc(nomeContagem, Calculation::Count, QStringLiteral("SEQUENCIA_ABATE"),
                               {28.2, topo, 11.0, 3.6}, fonte, grupo));
    banda.items.push_back(label(QString(), QStringLiteral("Peças"), {40.4, topo, 14, 3.6}, fonte));
}

} // namespace

LeiauteR14::LeiauteR14(DataSet* relatorio, DataSet* legenda) {
    ppRelatorio.page = PageSetup{210, 297, 6.35, 6.35, 6.35, 6.35};
    ppRelatorio.documentName = QStringLiteral("Mapeamento Expedição Quartos");
    ppRelatorio.pipeline = relatorio;
    montaCabecalho();
    montaGrupos();
    montaDetalhe();
    montaSumario();
    montaLegenda();
    ppSubReport1().pipeline = legenda;
    montaRodape();
}

ReportItem& LeiauteR14::item(const QString& nome) {
    return ppRelatorio.item(nome);
}

SubReport& LeiauteR14::ppSubReport1() {
    return ppRelatorio.summary.subReports.at(0);
}

void LeiauteR14::montaCabecalho() {
    const FontSpec valor = arial(8);
    constexpr double kValor = 36.0;
    auto texto = [&](const char* nome, double esquerda, double topo, double largura,
                     const QString& fixo = {}) {
        return label(QString::fromLatin1(nome), fixo, {esquerda, topo, largura, 3.4}, valor);
    };
    CabecalhoPadrao cabecalho;
    cabecalho.altura = 50.0;
    cabecalho.logo = {0, 0.5, 48.9, 16.4};
    cabecalho.titulo = QStringLiteral("Mapeamento Expedição Quartos");
    cabecalho.topoTitulo = 10.5;
    cabecalho.fimTitulo = 194.7;
    cabecalho.moldura = {0, 17.5, kLargura, 32.2};
    cabecalho.esquerdaRotulo = 0.5;
    cabecalho.larguraRotulo = 33.9;
    cabecalho.linhas = {
        {18.6,
         QStringLiteral("Linha Produção:"),
         {dataText(QStringLiteral("ppDBLinhaProducao"), QStringLiteral("LINHA_PRODUCAO"),
                   {kValor, 18.6, 150, 3.4}, valor)},
         {}},
        {22.6, QStringLiteral("Família:"), {texto("ppLbFamilia", kValor, 22.6, 150)}, {}},
        {26.6, QStringLiteral("Habilitação:"), {texto("ppLbProcedencia", kValor, 26.6, 150)}, {}},
        {30.6, QStringLiteral("Romaneio:"), {texto("ppLbRomaneio", kValor, 30.6, 150)}, {}},
        {34.6, QStringLiteral("Pedido:"), {texto("ppLbPedidoRel", kValor, 34.6, 150)}, {}},
        {38.6,
         QStringLiteral("Data do Abate:"),
         {texto("ppLabelDataInicial", kValor, 0, 18),
          texto("ppLabel18", 54.5, 0, 3, QStringLiteral("a")),
          texto("ppLabelDataFinal", 58.0, 0, 18)},
         QStringLiteral("ppRegionDataAbate")},
        {42.6,
         QStringLiteral("Carregamento:"),
         {texto("ppLblCarregaIniFimRel", kValor, 0, 100)},
         QStringLiteral("ppRegionDataCarregamento")},
    };
    cabecalho.topoSif = 45.3;
    cabecalho.fimSif = 184.4;
    cabecalho.codigo = QStringLiteral("R14");
    cabecalho.caixaCodigo = {185.5, 44.0, 11.2, 5.3};
    cabecalho.topoCodigo = 44.4;
    cabecalho.fimCodigo = 195.9;
    montaCabecalhoPadrao(ppRelatorio.pageHeader, cabecalho);
}

void LeiauteR14::montaGrupos() {
    const FontSpec total = arial(8, true);

    Group familia;
    familia.breakField = QStringLiteral("GRUPO");
    familia.keepTogether = true;
    familia.header.heightMm = 7.0;
    familia.header.items.push_back(shape(QString(), {0, 0.5, kLargura, 6.0}));
    familia.header.items.push_back(dataText(QStringLiteral("ppDBGrupo"), QStringLiteral("GRUPO"),
                                            {2, 1.6, 190, 4.2}, arial(10, true)));
    caixaTotal(familia.footer, QStringLiteral("ppDBCalcFamilia"), QStringLiteral("Total Família"),
               kGrupoFamilia, total);

    Group data;
    data.breakField = QStringLiteral("DATA_SAIDA");
    data.newPageOnBreak = true;
    Band& dia = data.header;
    dia.heightMm = 10.0;
    dia.items.push_back(verticalRule(QString(), 0, 0, 10.0, 0.2, true));
    dia.items.push_back(verticalRule(QString(), kLargura, 0, 10.0, 0.2, true));
    dia.items.push_back(
        label(QString(), QStringLiteral("Data Expedição:"), {2, 0.8, 30, 4.2}, arial(10, true)));
    dia.items.push_back(dataText(QStringLiteral("ppDBDataSaida"), QStringLiteral("DATA_SAIDA"),
                                 {32.5, 0.8, 40, 4.2}, arial(10, true)));
    dia.items.push_back(
        label(QString(), QStringLiteral("Rastreabilidade:"), {2, 5.2, 30, 4.2}, arial(10, true)));
    dia.items.push_back(dataText(QStringLiteral("ppDBRastreabilidade"),
                                 QStringLiteral("RASTREABILIDADE"), {32.5, 5.2, 120, 4.2},
                                 arial(10)));
    caixaTotal(data.footer, QStringLiteral("ppDBCalcData"), QStringLiteral("Total Data"),
               kGrupoData, total);

    // Two orders may share an invoice text: this group, which prints nothing, keeps them apart.
    Group pedido;
    pedido.breakField = QStringLiteral("SEQUENCIAL_PEDIDO");
    pedido.header.visible = false;

    Group nota;
    nota.breakField = QStringLiteral("NOTA_SAIDA");
    // An invoice's rows over several pages: its bar and column headings again on each, marked.
    nota.reprintHeaderOnNewPage = true;
    nota.continuedItem = QStringLiteral("ppDBNotaSaida");
    Band& barra = nota.header;
    barra.heightMm = 11.0;
    barra.items.push_back(shape(QString(), {0, 0, kLargura, 5.6}, false, kCinzaBarra));
    const FontSpec negrito9 = arial(9, true);
    barra.items.push_back(
        label(QString(), QStringLiteral("Pedido:"), {1.5, 1.0, 13, 3.8}, negrito9));
    barra.items.push_back(dataText(QStringLiteral("ppDBNumeroPedido"),
                                   QStringLiteral("NUMERO_PEDIDO"), {14.5, 1.0, 22, 3.8},
                                   negrito9));
    barra.items.push_back(label(QString(), QStringLiteral("NF:"), {37, 1.0, 7, 3.8}, negrito9));
    barra.items.push_back(dataText(QStringLiteral("ppDBNotaSaida"), QStringLiteral("NOTA_SAIDA"),
                                   {44, 1.0, 50, 3.8}, negrito9));
    barra.items.push_back(
        label(QString(), QStringLiteral("Cliente:"), {95, 1.0, 14, 3.8}, negrito9));
    barra.items.push_back(dataText(QStringLiteral("ppDBCliente"), QStringLiteral("CLIENTE"),
                                   {109, 1.0, 87, 3.8}, negrito9));
    for (const Coluna& coluna : kColunas) {
        const double largura = coluna.esquerda + coluna.largura > kLargura
                                   ? kLargura - coluna.esquerda
                                   : coluna.largura;
        barra.items.push_back(shape(QString(), {coluna.esquerda, 6.4, largura, 4.6}));
        ReportItem titulo =
            label(QString(), QString::fromUtf8(coluna.titulo), {coluna.esquerda, 6.4, largura, 4.6},
                  arial(7, true), HAlign::Center);
        titulo.vAlign = VAlign::Center;
        barra.items.push_back(titulo);
    }
    caixaTotal(nota.footer, QStringLiteral("ppDBCalcNota"), QStringLiteral("Total NF"), kGrupoNota,
               total);

    Group produto;
    produto.breakField = QStringLiteral("CODIGO_PRODUTO");
    produto.reprintHeaderOnNewPage = true;
    produto.continuedItem = QStringLiteral("ppDBDescricaoProduto");
    produto.header.heightMm = 5.0;
    const FontSpec produtoFonte = arial(8, true, true);
    produto.header.items.push_back(shape(QString(), {0, 0, kLargura, 5.0}));
    produto.header.items.push_back(
        label(QString(), QStringLiteral("Produto:"), {1.5, 0.8, 14, 3.4}, produtoFonte));
    produto.header.items.push_back(dataText(QStringLiteral("ppDBCodigoProduto"),
                                            QStringLiteral("CODIGO_PRODUTO"), {15.5, 0.8, 16, 3.4},
                                            produtoFonte, HAlign::Right));
    produto.header.items.push_back(dataText(QStringLiteral("ppDBDescricaoProduto"),
                                            QStringLiteral("DESCRICAO_PRODUTO"),
                                            {34, 0.8, 160, 3.4}, produtoFonte));
    caixaTotal(produto.footer, QStringLiteral("ppDBCalcProduto"), QStringLiteral("Total Produto"),
               kGrupoProduto, total);

    ppRelatorio.groups = {familia, data, pedido, nota, produto};
}

void LeiauteR14::montaDetalhe() {
    Band& banda = ppRelatorio.detail;
    banda.heightMm = 4.2;
    const FontSpec fonte = arial(7);
    for (const Coluna& coluna : kColunas) {
        const double largura = coluna.esquerda + coluna.largura > kLargura
                                   ? kLargura - coluna.esquerda
                                   : coluna.largura;
        ReportItem valor = dataText(QStringLiteral("ppDB%1").arg(QLatin1String(coluna.campo)),
                                    QString::fromLatin1(coluna.campo),
                                    {coluna.esquerda, 0, largura, 4.2}, fonte, HAlign::Center);
        valor.vAlign = VAlign::Center;
        banda.items.push_back(valor);
        banda.items.push_back(verticalRule(QString(), coluna.esquerda, 0, 4.2, 0.2, true));
    }
    banda.items.push_back(verticalRule(QString(), kLargura, 0, 4.2, 0.2, true));
    banda.items.push_back(horizontalRule(QString(), {0, 4.2, kLargura, 0}, 0.2));
}

void LeiauteR14::montaSumario() {
    Band& banda = ppRelatorio.summary;
    banda.heightMm = 8.0; // the legend starts below the grand total
    const FontSpec fonte = arial(9, true);
    banda.items.push_back(shape(QString(), {0, 1.0, kLargura, 5.6}));
    banda.items.push_back(
        label(QString(), QStringLiteral("Total Geral"), {2, 2.0, 26, 3.8}, fonte, HAlign::Right));
    banda.items.push_back(calc(QStringLiteral("ppDBCalcGeral"), Calculation::Count,
                               QStringLiteral("SEQUENCIA_ABATE"), {28.2, 2.0, 11.0, 3.8}, fonte,
                               -1));
    banda.items.push_back(label(QString(), QStringLiteral("Peças"), {40.4, 2.0, 14, 3.8}, fonte));

    SubReport legenda;
    legenda.name = QStringLiteral("ppSubReport1");
    legenda.keepTogether = true;
    banda.subReports.push_back(legenda);
}

void LeiauteR14::montaLegenda() {
    SubReport& legenda = ppSubReport1();
    Band& titulo = legenda.title;
    titulo.heightMm = 15.0;
    titulo.items.push_back(shape(QString(), {0, 0, kLargura, 5.0}, true, kPrata));
    titulo.items.push_back(
        label(QString(), QStringLiteral("Legenda"), {2, 0.5, 60, 4.2}, arial(10, true)));
    titulo.items.push_back(shape(QString(), {0, 5.0, kLargura, 5.0}, true, kPrata));
    titulo.items.push_back(shape(QString(), {0, 10.0, 83.3, 5.0}));
    titulo.items.push_back(
        label(QString(), QStringLiteral("Habilitação"), {1.5, 10.8, 50, 3.4}, arial(8)));
    titulo.items.push_back(label(QString(), QStringLiteral("Status"), {67.2, 10.8, 13.2, 3.4},
                                 arial(8), HAlign::Center));

    legenda.detail.heightMm = 4.6;
    legenda.detail.items.push_back(shape(QString(), {0, 0, 83.3, 4.6}));
    legenda.detail.items.push_back(dataText(QStringLiteral("ppDBDescricaoDestino"),
                                            QStringLiteral("DESCRICAO_DESTINO"), {1, 0.6, 65, 3.4},
                                            arial(8)));
    legenda.detail.items.push_back(dataText(QStringLiteral("ppDBResultadoClassificacao"),
                                            QStringLiteral("RESULTADO_CLASSIFICACAO"),
                                            {67.2, 0.6, 13.2, 3.4}, arial(8), HAlign::Center));
    legenda.summary.heightMm = 4.6;

    for (const ColunaLegenda& coluna : kColunasLegenda) {
        const double largura = coluna.esquerda + coluna.largura > kLargura
                                   ? kLargura - coluna.esquerda
                                   : coluna.largura;
        titulo.items.push_back(shape(QString(), {coluna.esquerda, 5.0, largura, 5.0}));
        titulo.items.push_back(label(QString(), QString::fromUtf8(coluna.titulo),
                                     {coluna.esquerda, 5.6, largura, 3.8}, arial(9, true),
                                     HAlign::Center));
        titulo.items.push_back(shape(QString(), {coluna.esquerda, 10.0, largura, 5.0}));
        titulo.items.push_back(label(QString(), QStringLiteral("Peças"),
                                     {coluna.esquerda + 1, 10.8, largura - 2, 3.4}, arial(8),
                                     HAlign::Right));
        const QString campo = QString::fromLatin1(coluna.campo);
        const RectMm caixa{coluna.esquerda + 1, 0.6, largura - 2, 3.4};
        legenda.detail.items.push_back(shape(QString(), {coluna.esquerda, 0, largura, 4.6}));
        ReportItem valor =
            dataText(QStringLiteral("ppDB%1").arg(campo), campo, caixa, arial(8), HAlign::Right);
        valor.blankWhenZero = coluna.brancoQuandoZero;
        legenda.detail.items.push_back(valor);
        legenda.summary.items.push_back(shape(QString(), {coluna.esquerda, 0, largura, 4.6}));
        ReportItem soma = calc(QStringLiteral("ppSoma%1").arg(campo), Calculation::Sum, campo,
                               caixa, arial(8), -1, QStringLiteral("0"));
        soma.hAlign = HAlign::Right;
        soma.blankWhenZero = coluna.brancoQuandoZero;
        legenda.summary.items.push_back(soma);
    }
}

void LeiauteR14::montaRodape() {
    RodapePadrao rodape;
    rodape.largura = kLargura;
    rodape.altura = 4.2;
    rodape.topo = 0.5;
    rodape.fonte = arial(8);
    rodape.caixaRotuloUsuario = {45, 0.5, 20, 3.4};
    rodape.caixaUsuario = {66, 0.5, 46, 3.4};
    rodape.caixaRotuloEmissao = {116, 0.5, 20, 3.4};
    rodape.caixaEmissao = {136.7, 0.5, 27, 3.4};
    rodape.formatoEmissao = QStringLiteral("dd/mm/yyyy hh:nn");
    rodape.caixaPagina = {164.5, 0.5, kLargura - 164.5, 3.4};
    montaRodapePadrao(ppRelatorio.pageFooter, rodape);
}
