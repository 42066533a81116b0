#include "LeiauteR20.h"
#include "FormatosImpressos.h"

#include "RodapePadrao.h"
#include "platform/report/ReportItems.h"

#include <array>

using namespace platform::report;
using namespace platform::report::items;
using platform::data::DataSet;
using platform::data::FieldType;
using platform::data::Value;

namespace {

constexpr double kMargem = 12.7;
constexpr double kLargura = 184.6; // A4 less the margins
const QString kFormatoContagem = QStringLiteral("#,0;-#,0");
constexpr unsigned int kCinzaClaro = 0xEFEFEF;
constexpr unsigned int kCinzaCodigo = 0xEEEEEE;
constexpr double kAltura7 = 3.2;
constexpr double kAltura8 = 3.6;

// Groups of the main report, outermost first. The two input lists print inside the header of
// the second group on OP, so their totals restart with it.
constexpr int kGrupoOp = 0;
constexpr int kGrupoEntradas = 1;
constexpr int kGrupoDestino = 3;

// The production's columns: heading, field, where, how the values and the heading stand. Only
// the weight's and the order's headings sit at the right of their columns; the traceability
// code's heading (two lines, "Código de" over it) is centred.
struct Coluna {
    const char* titulo;
    const char* campo;
    double esquerda, largura;
    HAlign alinhamento;
    const char* formato;
    bool memo;
    HAlign alinhamentoTitulo;
};
constexpr std::array<Coluna, 9> kColunas{{
    {"Produto", "CODIGO_PRODUTO", 0, 11, HAlign::Right, nullptr, false, HAlign::Left},
    {"Descrição", "DESCRICAO_PRODUTO", 12.5, 42, HAlign::Left, nullptr, true, HAlign::Left},
    {"Rastreabilidade", "CODIGO_RASTREABILIDADE", 55, 27, HAlign::Center, nullptr, false,
     HAlign::Center},
    {"Peças", "QUANTIDADE", 83, 12, HAlign::Right, "#,0;-#,0", false, HAlign::Left},
    {"Volume (cx)", "VOLUME", 96, 14, HAlign::Right, "#,0;-#,0", false, HAlign::Left},
    {"Peso", "PESO", 111, 18, HAlign::Right, kFormatoPeso, false, HAlign::Right},
    {"O.P.", "OP", 130, 9, HAlign::Right, nullptr, false, HAlign::Right},
    {"Conservação", "CONSERVACAO", 141, 16, HAlign::Left, nullptr, false, HAlign::Left},
    {"Destino", "DESTINO", 158, 26.6, HAlign::Left, nullptr, true, HAlign::Left},
}};

const Coluna& coluna(const char* campo) {
    for (const Coluna& c : kColunas) {
        if (QLatin1String(c.campo) == QLatin1String(campo)) {
            return c;
        }
    }
    return kColunas[0];
}

// The three sums a total line shows, under their columns.
void somas(Band& banda, const QString& prefixo, double topo, int grupo) {
    for (const char* campo : {"QUANTIDADE", "VOLUME", "PESO"}) {
        const Coluna& c = coluna(campo);
        banda.items.push_back(calc(prefixo + QString::fromLatin1(campo), Calculation::Sum,
                                   QString::fromLatin1(campo),
                                   {c.esquerda, topo, c.largura, kAltura7}, arial(7, true), grupo,
                                   QString::fromLatin1(c.formato)));
    }
}

// An input list's columns: heading and field.
struct ColunaEntrada {
    const char* titulo;
    const char* campo;
    double esquerda, largura;
    HAlign alinhamento;
    const char* formato;
};
constexpr std::array<ColunaEntrada, 9> kEntradas{{
    {"Entradas", "DESCRICAO", 0, 38, HAlign::Left, nullptr},
    {"O.P.", "OP", 39, 10, HAlign::Right, nullptr},
    {"Rastreabilidade", "RASTREABILIDADE", 51, 31, HAlign::Left, nullptr},
    {"Certificado", "CERTIFICADO_SANITARIO", 83, 25, HAlign::Left, nullptr},
    {"Data Abate", "DATA_ABATE", 109, 17, HAlign::Left, "dd/mm/yyyy"},
    {"Embalagem", "DATA_PRODUCAO", 127, 17, HAlign::Left, "dd/mm/yyyy"},
    {"Peças", "TOTAL", 145, 11, HAlign::Right, "#,0;-#,0"},
    {"Peso", "PESO", 157, 16, HAlign::Right, kFormatoPeso},
    {"SIF", "SIF", 174, 10.6, HAlign::Right, nullptr},
}};
constexpr std::array<ColunaEntrada, 8> kPorHabilitacao{{
    {"Entradas", "DESCRICAO", 0, 42, HAlign::Left, nullptr},
    {"Rastreabilidade", "RASTREABILIDADE", 43, 31, HAlign::Left, nullptr},
    {"Habilitação", "HABILITACAO", 75, 19, HAlign::Left, nullptr},
    {"Data Abate", "DATA_ABATE", 95, 17, HAlign::Left, "dd/mm/yyyy"},
    {"Embalagem", "DATA_PRODUCAO", 113, 17, HAlign::Left, "dd/mm/yyyy"},
    {"Peças", "TOTAL", 131, 13, HAlign::Right, "#,0;-#,0"},
    {"Peso", "PESO", 145, 20, HAlign::Right, kFormatoPeso},
    {"SIF", "SIF", 166, 18.6, HAlign::Right, nullptr},
}};

template <std::size_t N>
const ColunaEntrada& colunaEntrada(const std::array<ColunaEntrada, N>& colunas, const char* campo) {
    for (const ColunaEntrada& c : colunas) {
        if (QLatin1String(c.campo) == QLatin1String(campo)) {
            return c;
        }
    }
    return colunas[0];
}

// A light-grey title bar with the list's headings.
template <std::size_t N>
void tituloEntradas(Band& titulo, const std::array<ColunaEntrada, N>& colunas) {
    titulo.heightMm = 5;
    titulo.items.push_back(shape(QString(), {0, 0.4, kLargura, 4.4}, true, kCinzaClaro));
    for (const ColunaEntrada& c : colunas) {
        titulo.items.push_back(label(
            QString(), QString::fromUtf8(c.titulo), {c.esquerda, 0.8, c.largura, kAltura8},
            arial(8, true, true), c.alinhamento == HAlign::Right ? HAlign::Right : HAlign::Left));
    }
}

// A rule and the sums of pieces and weight under their columns.
template <std::size_t N>
void somasEntradas(Band& banda, const std::array<ColunaEntrada, N>& colunas, const QString& prefixo,
                   double topo, const FontSpec& fonte, int grupo) {
    banda.items.push_back(horizontalRule(QString(), {0, topo, kLargura, 0}, points(0.5)));
    for (const char* campo : {"TOTAL", "PESO"}) {
        const ColunaEntrada& c = colunaEntrada(colunas, campo);
        banda.items.push_back(calc(prefixo + QString::fromLatin1(campo), Calculation::Sum,
                                   QString::fromLatin1(campo),
                                   {c.esquerda, topo + 0.5, c.largura, kAltura8}, fonte, grupo,
                                   QString::fromLatin1(c.formato)));
    }
}

} // namespace

LeiauteR20::LeiauteR20(DataSet* relatorio, DataSet* entradas, DataSet* porHabilitacao)
    : m_umaLinha({{QStringLiteral("LINHA"), FieldType::Int32}}, {Value::int32(1)}) {
    ppRelatorio.page = PageSetup{210, 297, kMargem, kMargem, kMargem, kMargem};
    ppRelatorio.documentName = QStringLiteral("Report");
    ppRelatorio.pipeline = relatorio;
    montaCabecalho();
    montaGrupos();
    montaEntradas(entradas);
    montaEntradasPorHabilitacao(porHabilitacao);
    montaDetalhe();
    montaSumario();
    montaRodape();
}

ReportItem& LeiauteR20::item(const QString& nome) {
    return ppRelatorio.item(nome);
}

Group& LeiauteR20::grupoEntradas() {
    return ppRelatorio.groups.at(kGrupoEntradas);
}

SubReport& LeiauteR20::ppSubReport1() {
    return grupoEntradas().header.subReports.at(0);
}

SubReport& LeiauteR20::ppSubRptRelEntrTotalPorHabilit() {
    return grupoEntradas().header.subReports.at(1);
}

void LeiauteR20::montaCabecalho() {
    Band& banda = ppRelatorio.pageHeader;
    banda.heightMm = 49;
    banda.items.push_back(image(QStringLiteral("ppImage1"), {0, 0, 47.9, 16.1}, false));
    banda.items.push_back(dataText(QStringLiteral("ppDBProcesso"), QStringLiteral("PROCESSO"),
                                   {50, 5, kLargura - 50, 6.5}, arial(14, true), HAlign::Right));
    banda.items.push_back(horizontalRule(QString(), {0, 17, kLargura, 0}, points(0.75)));
    const std::array<const char*, 6> filtros{"ppLabel20",    "ppLabel24",     "ppLabel16",
                                             "pplbldestino", "pplblTipoPeca", "ppLblProduto"};
    double topo = 18.2;
    for (const char* nome : filtros) {
        banda.items.push_back(label(QString::fromLatin1(nome), QString(), {0, topo, 170, 3.9},
                                    arial(9, false, true)));
        topo += 4.1;
    }
    banda.items.push_back(shape(QStringLiteral("ppShpCodigo"), {kLargura - 10.6, 35.8, 10.6, 6.4},
                                false, kCinzaCodigo));
    banda.items.push_back(label(QStringLiteral("ppLblCodigo"), QStringLiteral("R20"),
                                {kLargura - 10.6, 36.7, 10.6, 4.6}, arial(11, true),
                                HAlign::Center));
    banda.items.push_back(horizontalRule(QString(), {0, 43.6, kLargura, 0}, points(0.75)));
    banda.items.push_back(dataText(QStringLiteral("ppDBSif"), QStringLiteral("SIF"),
                                   {0, 44.4, kLargura, 3.4}, arial(8, false, true)));
}

void LeiauteR20::montaGrupos() {
    Group op;
    op.breakField = QStringLiteral("OP");
    op.newPageOnBreak = true;
    Band& total = op.footer;
    total.heightMm = 5;
    total.items.push_back(horizontalRule(QString(), {0, 0.3, kLargura, 0}, points(0.5)));
    total.items.push_back(
        label(QString(), QStringLiteral("TOTAL"), {0, 0.8, 20, kAltura7}, arial(7, true)));
    somas(total, QStringLiteral("ppTotalOp"), 0.8, kGrupoOp);
    total.items.push_back(horizontalRule(QString(), {0, 4.4, kLargura, 0}, points(0.5)));

    // The inputs of the order, then the production's column headings under them.
    Group entradas;
    entradas.breakField = QStringLiteral("OP");
    entradas.header.heightMm = 0;
    SubReport lista;
    lista.name = QStringLiteral("ppSubReport1");
    SubReport porHabilitacao;
    porHabilitacao.name = QStringLiteral("ppSubRptRelEntrTotalPorHabilit");
    porHabilitacao.visible = false;
    SubReport titulos;
    titulos.name = QStringLiteral("ppRegion1");
    titulos.pipeline = &m_umaLinha;
    Band& barra = titulos.title;
    barra.heightMm = 8.6;
    const FontSpec fonte = arial(7, true, true);
    std::vector<ReportItem> cabecalhos{shape(QString(), {0, 0, kLargura, 7.4}, false, kCinzaClaro)};
    for (const Coluna& c : kColunas) {
        if (QLatin1String(c.campo) == QLatin1String("CODIGO_RASTREABILIDADE")) {
            cabecalhos.push_back(label(QString(), QStringLiteral("Código de"),
                                       {c.esquerda, 0.4, c.largura, kAltura7}, fonte,
                                       c.alinhamentoTitulo));
        }
        cabecalhos.push_back(label(QString(), QString::fromUtf8(c.titulo),
                                   {c.esquerda, 3.7, c.largura, kAltura7}, fonte,
                                   c.alinhamentoTitulo));
    }
    barra.items.push_back(region(QStringLiteral("ppRegion1"), {0, 1, kLargura, 7.4}, cabecalhos));
    entradas.header.subReports = {lista, porHabilitacao, titulos};
    // An order's production over several pages: the order, marked, and the column headings
    // again on each (its inputs are not repeated).
    entradas.reprintHeaderOnNewPage = true;
    entradas.continuedItem = QStringLiteral("ppDBOpContinuacao");
    Band& continuacao = entradas.continuationHeader;
    continuacao.heightMm = 4.4 + barra.heightMm;
    continuacao.items.push_back(label(QString(), QStringLiteral("Ordem de produção"),
                                      {0, 0.4, 26, kAltura7}, arial(7, true)));
    continuacao.items.push_back(dataText(QStringLiteral("ppDBOpContinuacao"), QStringLiteral("OP"),
                                         {26, 0.4, 60, kAltura7}, arial(7, true)));
    continuacao.items.push_back(
        region(QString(), {0, 4.4 + 1, kLargura, 7.4}, cabecalhos));

    Group habilitacao;
    habilitacao.breakField = QStringLiteral("HABILITACAO");
    habilitacao.header.heightMm = 4;
    habilitacao.header.items.push_back(dataText(QStringLiteral("ppDBHabilitacao"),
                                                QStringLiteral("HABILITACAO"),
                                                {0, 0.4, 120, kAltura7}, arial(7, true, true)));

    Group destino;
    destino.breakField = QStringLiteral("DESTINO");
    Band& barraDestino = destino.footer;
    barraDestino.heightMm = 4.6;
    barraDestino.items.push_back(shape(QString(), {0, 0.3, kLargura, 4}, false, kCinzaClaro));
    barraDestino.items.push_back(label(QString(), QStringLiteral("TOTAL DO DESTINO:"),
                                       {1, 0.7, 40, kAltura7}, arial(7, true)));
    somas(barraDestino, QStringLiteral("ppTotalDestino"), 0.7, kGrupoDestino);

    ppRelatorio.groups = {op, entradas, habilitacao, destino};
}

void LeiauteR20::montaEntradas(DataSet* entradas) {
    SubReport& lista = ppSubReport1();
    lista.pipeline = entradas;
    tituloEntradas(lista.title, kEntradas);
    Band& linha = lista.detail;
    linha.heightMm = kAltura8 + 0.4;
    for (const ColunaEntrada& c : kEntradas) {
        const QString campo = QString::fromLatin1(c.campo);
        const RectMm caixa{c.esquerda, 0.2, c.largura, kAltura8};
        if (campo == QLatin1String("DESCRICAO")) {
            linha.items.push_back(
                dataMemo(QStringLiteral("ppDBMemoDescricao"), campo, caixa, arial(8, true)));
        } else if (campo == QLatin1String("CERTIFICADO_SANITARIO")) {
            linha.items.push_back(
                dataMemo(QStringLiteral("ppDBMemoCertificado"), campo, caixa, arial(8)));
        } else {
            linha.items.push_back(dataText(QStringLiteral("ppDBEntrada") + campo, campo, caixa,
                                           arial(8), c.alinhamento,
                                           c.formato ? QString::fromLatin1(c.formato) : QString()));
        }
    }
    lista.summary.heightMm = 5;
    somasEntradas(lista.summary, kEntradas, QStringLiteral("ppSomaEntradas"), 0.3, arial(7, true),
                  kGrupoEntradas);
}

void LeiauteR20::montaEntradasPorHabilitacao(DataSet* porHabilitacao) {
    SubReport& lista = ppSubRptRelEntrTotalPorHabilit();
    lista.pipeline = porHabilitacao;
    tituloEntradas(lista.title, kPorHabilitacao);
    Group descricao;
    descricao.breakField = QStringLiteral("DESCRICAO");
    descricao.keepTogether = true;
    descricao.footer.heightMm = 5;
    // Group 0 of this list: restarted by each piece type's header.
    somasEntradas(descricao.footer, kPorHabilitacao, QStringLiteral("ppSomaDescricao"), 0.3,
                  arial(7, true), 0);
    lista.groups = {descricao};
    Band& linha = lista.detail;
    linha.heightMm = kAltura8 + 0.4;
    for (const ColunaEntrada& c : kPorHabilitacao) {
        const QString campo = QString::fromLatin1(c.campo);
        const bool descricaoEntrada = campo == QLatin1String("DESCRICAO");
        linha.items.push_back(dataText(
            QStringLiteral("ppDBHabilit") + campo, campo, {c.esquerda, 0.2, c.largura, kAltura8},
            descricaoEntrada ? arial(8, true, true) : arial(8), c.alinhamento,
            c.formato ? QString::fromLatin1(c.formato) : QString()));
    }
    Band& geral = lista.summary;
    geral.heightMm = 6;
    somasEntradas(geral, kPorHabilitacao, QStringLiteral("ppSomaGeral"), 0.3, arial(8, true),
                  kGrupoEntradas);
    geral.items.push_back(label(QString(), QStringLiteral("TOTAL GERAL"), {0, 0.8, 40, kAltura8},
                                arial(8, true, true)));
    geral.items.push_back(horizontalRule(QString(), {0, 5.2, kLargura, 0}, points(0.5)));
}

void LeiauteR20::montaDetalhe() {
    Band& banda = ppRelatorio.detail;
    banda.heightMm = kAltura7 + 0.4;
    for (const Coluna& c : kColunas) {
        const QString campo = QString::fromLatin1(c.campo);
        const RectMm caixa{c.esquerda, 0.2, c.largura, kAltura7};
        banda.items.push_back(
            c.memo ? dataMemo(QStringLiteral("ppDB") + campo, campo, caixa, arial(7), c.alinhamento)
                   : dataText(QStringLiteral("ppDB") + campo, campo, caixa, arial(7), c.alinhamento,
                              c.formato ? QString::fromLatin1(c.formato) : QString()));
    }
}

void LeiauteR20::montaSumario() {
    Band& banda = ppRelatorio.summary;
    banda.heightMm = 0;
    ReportItem moldura = shape(QString(), {0, 0, kLargura, 10});
    moldura.stretchWithBand = true;
    banda.items.push_back(region(
        QStringLiteral("ppRegionObservacao"), {0, 2, kLargura, 10},
        {moldura, shape(QString(), {0, 0, kLargura, 4.6}, true, kCinzaClaro),
         label(QString(), QStringLiteral("Observação"), {1.5, 0.7, 60, kAltura7}, arial(7, true)),
         memo(QStringLiteral("ppMemoObservacao"), {}, {1.5, 5.4, kLargura - 3, 3.6}, arial(8))}));
}

void LeiauteR20::montaRodape() {
    Band& banda = ppRelatorio.pageFooter;
    constexpr double kAssinaturas = 12;
    const FontSpec italico = arial(8, false, true);
    constexpr double kLinha = 56.9;
    for (const auto& [nome, esquerda, texto] :
         {std::tuple{"Esquerda", 4.0, "Inspetor da Rastreabilidade"},
          std::tuple{"Direita", kLargura - 4.0 - kLinha, "Supervisor da Rastreabilidade"}}) {
        banda.items.push_back(
            horizontalRule(QStringLiteral("ppLinhaAssinatura") + QLatin1String(nome),
                           {esquerda, 6, kLinha, 0}, points(0.5)));
        banda.items.push_back(label(QStringLiteral("ppLblAssinatura") + QLatin1String(nome),
                                    QString::fromUtf8(texto), {esquerda, 6.6, kLinha, 3.4}, italico,
                                    HAlign::Center));
    }
    // The shared footer line, under the signatures, with the page number alone.
    Band linha;
    RodapePadrao rodape;
    rodape.largura = kLargura;
    rodape.altura = 5;
    rodape.topo = 0.8;
    rodape.fonte = arial(9);
    rodape.rotuloUsuario = QStringLiteral("Usuario:");
    rodape.campoUsuario = QStringLiteral("NOME_USUARIO");
    rodape.caixaRotuloUsuario = {50, 0.8, 16, 3.9};
    rodape.caixaUsuario = {67, 0.8, 40, 3.9};
    rodape.caixaRotuloEmissao = {108, 0.8, 17, 3.9};
    rodape.caixaEmissao = {126, 0.8, 24, 3.9};
    rodape.formatoEmissao = kFormatoData;
    rodape.caixaPagina = {160, 0.8, kLargura - 160, 3.9};
    montaRodapePadrao(linha, rodape);
    for (ReportItem& parte : linha.items) {
        parte.box.y += kAssinaturas;
        if (parte.name == QLatin1String("ppPagina")) {
            parte.variable = SystemVariable::PageNumber;
            banda.items.push_back(label(QString(), QStringLiteral("Pag.:"),
                                        {parte.box.x, parte.box.y, 12, parte.box.height},
                                        rodape.fonte));
            parte.box.x += 12;
            parte.box.width -= 12;
        }
        banda.items.push_back(parte);
    }
    banda.heightMm = kAssinaturas + rodape.altura;
}

void LeiauteR20::MostraAssinaturas(bool mostrar) {
    for (const char* nome : {"ppLinhaAssinaturaEsquerda", "ppLblAssinaturaEsquerda",
                             "ppLinhaAssinaturaDireita", "ppLblAssinaturaDireita"}) {
        item(QString::fromLatin1(nome)).visible = mostrar;
    }
}

void LeiauteR20::AjustaFonteDescricaoEntrada(const QString& descricao) {
    item(QStringLiteral("ppDBMemoDescricao")).font.pointSize = descricao.size() <= 10 ? 8 : 6;
}
