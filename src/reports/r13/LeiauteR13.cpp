#include "LeiauteR13.h"
#include "FormatosImpressos.h"

#include "CabecalhoPadrao.h"
#include "RodapePadrao.h"
#include "platform/report/ReportItems.h"

#include <array>
#include <optional>
#include <stdexcept>

using namespace platform::report;
using namespace platform::report::items;
using platform::data::DataSet;
using platform::data::FieldType;
using platform::data::Value;

namespace {

constexpr double kLargura = 197.3;       // A4 less 6.35 mm on each side
constexpr double kBordaDireita = 197.12; // the rule that closes every row
constexpr double kPolegada = 25.4;
constexpr unsigned int kCinzaBarra = 0xEFEFEF;
constexpr unsigned int kPrata = 0xC0C0C0;

// Groups, outermost first.
constexpr int kGrupoData = 0;
constexpr int kGrupoOp = 2;

// The detail's columns, in print order: frame and caption in the order bar's band, text and
// the rule at the column's left in the detail.
struct Coluna {
    const char* nome;
    double moldura, larguraMoldura;
    const char* titulo;
    HAlign alinhamentoTitulo;
    double tituloEsquerda, larguraTitulo;
    const char* campo;
    double textoEsquerda, larguraTexto;
    HAlign alinhamentoTexto;
    double regua;
};

constexpr std::array<Coluna, 10> kColunas{{
    {"Camara", 0.00, 14.02, "Câmara", HAlign::Right, 0.53, 12.70, "CAMARA", 0.53, 12.70,
     HAlign::Right, 0.00},
    {"Lote", 13.76, 9.53, "Lote", HAlign::Right, 14.02, 8.47, "LOTE", 14.55, 7.94, HAlign::Right,
     13.76},
    {"Seq", 23.02, 9.26, "Seq.", HAlign::Right, 23.55, 8.47, "SEQUENCIA_ABATE", 24.08, 7.14,
     HAlign::Right, 23.02},
    {"Banda", 32.01, 11.11, "Banda", HAlign::Left, 32.54, 10.06, "BANDA", 32.54, 10.05,
     HAlign::Center, 32.01},
    {"Sisbov", 42.86, 33.60, "SISBOV", HAlign::Center, 43.39, 32.28, "NUMERO_DIA", 43.92, 30.43,
     HAlign::Center, 42.86},
    {"Peso", 76.20, 21.96, "Peso (kg)", HAlign::Right, 78.32, 17.46, "PESO", 78.32, 17.46,
     HAlign::Right, 76.47},
    {"Sif", 97.90, 8.73, "SIF", HAlign::Right, 98.95, 5.56, "CODIGO_SIF", 99.22, 6.09,
     HAlign::Center, 97.90},
    {"Horario", 106.36, 21.43, "Horário da", HAlign::Center, 108.48, 17.20, "HORARIO_DESOSSA",
     108.48, 17.20, HAlign::Center, 106.36},
    {"Habilitacao", 127.53, 18.79, "Habilitação", HAlign::Right, 128.32, 17.20, "DESTINO", 128.32,
     17.20, HAlign::Center, 127.79},
    {"Conforme", 146.05, 51.33, "Conforme Para", HAlign::Center, 153.99, 35.45, "STATUS", 147.37,
     48.42, HAlign::Center, 146.05},
}};

QString nomeDe(const char* prefixo, const char* coluna) {
    return QString::fromLatin1(prefixo) + QString::fromLatin1(coluna);
}

// Where the columns after SISBOV stand in each layout; nullopt hides the rule.
struct Colocacao {
    double sifMoldura, sifTitulo, sifTexto;
    double horarioMoldura, horarioTexto;
    double habilitacaoMoldura, habilitacaoTexto;
    double conformeMoldura, conformeLarguraMoldura, conformeTitulo, conformeTexto,
        conformeLarguraTexto;
    std::optional<double> reguaSif, reguaHorario;
    double reguaHabilitacao, reguaConforme;
};

enum Leiaute { PesoHorario, SomentePeso, SomenteHorario, SemPesoHorario };

constexpr std::array<Colocacao, 4> kColocacoes{{
    {97.90, 98.95, 99.22, 106.36, 108.48, 127.53, 128.32, 146.05, 51.33, 153.99, 147.37, 48.42,
     97.90, 106.36, 127.79, 146.05},
    {97.90, 98.95, 99.22, 106.36, 108.48, 106.33, 106.86, 124.32, 73.06, 144.18, 125.64, 70.41,
     97.90, std::nullopt, 106.36, 124.88},
    {76.17, 77.22, 77.22, 84.63, 87.01, 105.80, 106.33, 124.32, 73.06, 144.18, 126.17, 69.62,
     std::nullopt, 84.65, 105.83, 124.61},
    {76.17, 77.22, 77.22, 106.36, 108.48, 84.60, 85.13, 103.12, 94.26, 131.46, 104.18, 91.88,
     std::nullopt, std::nullopt, 84.65, 103.18},
}};

// The legend's four blocks: piece-count and weight cells under each caption.
struct BlocoLegenda {
    const char* nome;
    const char* titulo;
    double esquerda;
    double pecas, larguraPecas, peso, larguraPeso;
    bool brancoQuandoZero;
};

constexpr std::array<BlocoLegenda, 4> kBlocos{{
    {"TRASEIRO", "Traseiro", 83.08, 83.08, 12.44, 95.25, 16.67, true},
    {"DIANTEIRO", "Dianteiro", 111.65, 111.65, 12.55, 123.03, 17.20, true},
    {"PA", "Ponta de Agulha", 140.23, 139.96, 12.17, 151.34, 17.46, true},
    {"CLASSIFICACAO", "Total Geral", 168.81, 168.81, 12.44, 180.98, 16.40, false},
}};
constexpr double kRecuoTexto = 0.8;
constexpr double kTextoPecasEstreito = 10.85;
const std::array<const char*, 3> kLinhasLegenda{"Titulo", "Detalhe", "Total"};

QString celula(const char* tipo, const char* linha, const char* bloco) {
    return QStringLiteral("%1%2%3").arg(QLatin1String(tipo), QLatin1String(bloco),
                                        QLatin1String(linha));
}

} // namespace

LeiauteR13::LeiauteR13(DataSet* relatorio, DataSet* legenda)
    : m_umaLinha({{QStringLiteral("LINHA"), FieldType::Int32}}, {Value::int32(1)}) {
    ppRelatorio.page = PageSetup{210, 297, 6.35, 6.35, 6.35, 6.35};
    ppRelatorio.documentName = QStringLiteral("Report");
    ppRelatorio.pipeline = relatorio;
    montaCabecalho();
    montaGrupos();
    montaDetalhe();
    montaSumario();
    montaLegenda();
    ppSubReport1().pipeline = legenda;
    montaRodape();
}

ReportItem& LeiauteR13::item(const QString& nome) {
    return ppRelatorio.item(nome);
}

SubReport& LeiauteR13::ppSubReport1() {
    return ppRelatorio.summary.subReports.at(0);
}

SubReport& LeiauteR13::observacao() {
    return ppRelatorio.summary.subReports.at(1);
}

void LeiauteR13::montaCabecalho() {
    const FontSpec valor = arial(8);
    auto texto = [&](const char* nome, RectMm caixa, const QString& fixo = {}) {
        return label(QString::fromLatin1(nome), fixo, caixa, valor);
    };
    CabecalhoPadrao cabecalho;
    cabecalho.altura = 51.07;
    cabecalho.logo = {0, 1.06, 48.95, 16.40};
    cabecalho.titulo = QStringLiteral("Mapeamento de Quartos Desossados");
    cabecalho.topoTitulo = 11.64;
    cabecalho.fimTitulo = 195.53;
    cabecalho.moldura = {0, 18.26, kLargura, 32.80};
    cabecalho.esquerdaRotulo = 0.25;
    cabecalho.larguraRotulo = 27.94;
    cabecalho.linhas = {
        {19.58,
         QStringLiteral("Linha Produção:"),
         {dataText(QStringLiteral("ppDBLinhaProducao"), QStringLiteral("LINHA_PRODUCAO"),
                   {29.10, 19.58, 160, 3.4}, valor)},
         {}},
        {23.81, QStringLiteral("Familia:"), {texto("ppLbFamilia", {29.10, 23.81, 160, 3.4})}, {}},
        {28.05,
         QStringLiteral("Habilitação:"),
         {texto("ppLbProcedencia", {29.10, 28.05, 160, 3.4})},
         {}},
        {32.28,
         QStringLiteral("Data do Abate:"),
         {texto("ppLblDataAbate", {29.10, 32.28, 23.28, 3.4}),
          texto("ppLabel18", {54.77, 32.28, 4, 3.4}, QStringLiteral("à")),
          texto("ppLblDataAbateFinal", {60.59, 32.28, 23.28, 3.4})},
         {}},
        {36.25,
         QStringLiteral("Entrada Desossa:"),
         {texto("ppLblEntradaDesossaInicio", {29.10, 36.25, 70.91, 3.4})},
         {}},
        {40.48,
         QStringLiteral("Ordem Produção:"),
         {texto("ppLblOrdemProducao", {29.10, 40.48, 165.89, 3.4})},
         {}},
    };
    cabecalho.topoSif = 45.77;
    cabecalho.fimSif = 184.42;
    cabecalho.codigo = QStringLiteral("R13");
    cabecalho.caixaCodigo = {186.53, 44.45, 10.58, 6.35};
    cabecalho.topoCodigo = 45.24;
    cabecalho.fimCodigo = 195.23;
    montaCabecalhoPadrao(ppRelatorio.pageHeader, cabecalho);
}

void LeiauteR13::montaGrupos() {
    const FontSpec negrito9 = arial(9, true);
    auto caixaTotal = [&](Band& banda, double altura, const char* texto, double inicioTexto,
                          const char* contagem, double esquerdaContagem, double larguraContagem,
                          double esquerdaPecas, const char* soma, const char* kg, double esquerdaKg,
                          int grupo) {
        banda.heightMm = altura;
        banda.items.push_back(shape(QString(), {0, 0, kLargura, altura}));
        const double topo = (altura - 4) / 2;
        banda.items.push_back(label(QString(), QString::fromUtf8(texto),
                                    {inicioTexto, topo, 23.55 - inicioTexto, 4}, negrito9,
                                    HAlign::Right));
        banda.items.push_back(calc(QString::fromLatin1(contagem), Calculation::Count, QString(),
                                   {esquerdaContagem, topo, larguraContagem, 4}, negrito9, grupo));
        banda.items.push_back(
            label(QString(), QStringLiteral("Peças"), {esquerdaPecas, topo, 12, 4}, negrito9));
        banda.items.push_back(calc(QString::fromLatin1(soma), Calculation::Sum,
                                   QStringLiteral("PESO"), {74.88, topo, 20.90, 4}, negrito9, grupo,
                                   kFormatoPeso));
        banda.items.push_back(label(QString::fromLatin1(kg), QStringLiteral("kg"),
                                    {esquerdaKg, topo, 6, 4}, negrito9));
    };

    Group data;
    data.breakField = QStringLiteral("DATA_ENTRADA");
    data.keepTogether = true;
    caixaTotal(data.footer, 5.29, "Total Data", 8.20, "ppDBCalc6", 24.34, 16.14, 42.33,
               "ppedtSomaPesoData", "ppLblKgData", 96.45, kGrupoData);

    Group descricao;
    descricao.breakField = QStringLiteral("OP_DESCRICAO");

    Group op;
    op.breakField = QStringLiteral("OP");
    // An order's rows over several pages: its bar and column headings again on each, marked.
    op.reprintHeaderOnNewPage = true;
    op.continuedItem = QStringLiteral("ppDBOpDescricao");
    Band& barra = op.header;
    barra.heightMm = 16.67;
    barra.items.push_back(shape(QString(), {0, 0, kLargura, 7.39}, false, kCinzaBarra));
    barra.items.push_back(verticalRule(QString(), 0, 0, 7.39, 0.2, false));
    barra.items.push_back(verticalRule(QString(), kBordaDireita, 0, 7.39, 0.2, false));
    const FontSpec negrito8 = arial(8, true);
    barra.items.push_back(label(QString(), QStringLiteral("OP:"), {1.59, 1.85, 6, 3.4}, negrito8));
    barra.items.push_back(dataText(QStringLiteral("ppDBOpDescricao"),
                                   QStringLiteral("OP_DESCRICAO"), {7.41, 1.85, 104.51, 3.4},
                                   negrito8));
    barra.items.push_back(
        label(QString(), QStringLiteral("Data:"), {113.29, 1.85, 8, 3.4}, negrito8));
    barra.items.push_back(dataText(QStringLiteral("ppDBDataEntrada"),
                                   QStringLiteral("DATA_ENTRADA"), {121.50, 1.85, 16, 3.4},
                                   negrito8, HAlign::Left, QStringLiteral("dd/mm/yyyy")));
    barra.items.push_back(
        label(QString(), QStringLiteral("Linha:"), {137.63, 1.85, 9.5, 3.4}, negrito8));
    barra.items.push_back(dataText(QStringLiteral("ppDBLinhaOp"),
                                   QStringLiteral("LINHA_PRODUCAO_OP"), {147.16, 1.85, 48.42, 3.4},
                                   negrito8));
    for (const Coluna& coluna : kColunas) {
        barra.items.push_back(shape(nomeDe("moldura", coluna.nome),
                                    {coluna.moldura, 7.14, coluna.larguraMoldura, 9.53}));
        const bool duasLinhas = QLatin1String(coluna.nome) == QLatin1String("Horario");
        barra.items.push_back(
            label(nomeDe("titulo", coluna.nome), QString::fromUtf8(coluna.titulo),
                  {coluna.tituloEsquerda, duasLinhas ? 7.94 : 10.05, coluna.larguraTitulo, 4},
                  negrito9, coluna.alinhamentoTitulo));
        if (duasLinhas) {
            barra.items.push_back(label(QStringLiteral("tituloHorario2"), QStringLiteral("Desossa"),
                                        {coluna.tituloEsquerda, 12.17, coluna.larguraTitulo, 4},
                                        negrito9, coluna.alinhamentoTitulo));
        }
    }
    caixaTotal(op.footer, 4.76, "Total OP", 10.58, "ppDBCalc9", 24.34, 16.14, 41.80,
               "ppedtSomaPesoOP", "ppLblKgOP", 96.57, kGrupoOp);

    Group sif;
    sif.breakField = QStringLiteral("CODIGO_SIF");
    sif.keepTogether = true;

    ppRelatorio.groups = {data, descricao, op, sif};
}

void LeiauteR13::montaDetalhe() {
    Band& banda = ppRelatorio.detail;
    banda.heightMm = 3.18;
    const FontSpec fonte = arial(8);
    const double regua = points(0.5);
    for (const Coluna& coluna : kColunas) {
        const QString campo = QString::fromLatin1(coluna.campo);
        const RectMm caixa{coluna.textoEsquerda, 0, coluna.larguraTexto, 3.18};
        if (campo == QLatin1String("STATUS")) {
            banda.items.push_back(dataMemo(nomeDe("texto", coluna.nome), campo, caixa, fonte,
                                           coluna.alinhamentoTexto, false));
        } else {
            banda.items.push_back(
                dataText(nomeDe("texto", coluna.nome), campo, caixa, fonte, coluna.alinhamentoTexto,
                         campo == QLatin1String("PESO") ? kFormatoPeso : QString()));
        }
        banda.items.push_back(
            verticalRule(nomeDe("regua", coluna.nome), coluna.regua, 0, 3.18, regua, true));
    }
    banda.items.push_back(
        verticalRule(QStringLiteral("reguaDireita"), kBordaDireita, 0, 3.18, regua, true));
}

void LeiauteR13::montaSumario() {
    Band& banda = ppRelatorio.summary;
    banda.heightMm = 11.91; // the legend starts here
    const FontSpec negrito9 = arial(9, true);
    banda.items.push_back(shape(QString(), {0, 2.65, kLargura, 5.82}));
    banda.items.push_back(label(QString(), QStringLiteral("Total Geral"),
                                {6.88, 3.56, 23.55 - 6.88, 4}, negrito9, HAlign::Right));
    banda.items.push_back(calc(QStringLiteral("ppDBCalc3"), Calculation::Count, QString(),
                               {23.28, 3.56, 17.20, 4}, negrito9, -1));
    banda.items.push_back(
        label(QString(), QStringLiteral("Peças"), {42.33, 3.56, 12, 4}, negrito9));
    banda.items.push_back(calc(QStringLiteral("ppedtSomaPesoGeral"), Calculation::Sum,
                               QStringLiteral("PESO"), {74.88, 3.56, 20.90, 4}, negrito9, -1,
                               kFormatoPeso));
    banda.items.push_back(
        label(QStringLiteral("pplblKgGeral"), QStringLiteral("kg"), {96.57, 3.56, 6, 4}, negrito9));

    SubReport legenda;
    legenda.name = QStringLiteral("ppSubReport1");
    legenda.keepTogether = true;
    banda.subReports.push_back(legenda);

    SubReport observacao;
    observacao.name = QStringLiteral("observacao");
    observacao.pipeline = &m_umaLinha;
    ReportItem moldura = shape(QString(), {0, 0, kLargura, 10});
    moldura.stretchWithBand = true;
    ReportItem regiao = region(
        QStringLiteral("ppRegionObservacao"), {0, 1.5, kLargura, 10},
        {moldura, shape(QString(), {0, 0, kLargura, 5.29}, true, kPrata),
         label(QString(), QStringLiteral("Observação"), {2.12, 0.8, 60, 4.2}, arial(10, true)),
         memo(QStringLiteral("ppMemoObservacao"), {}, {1.87, 6.2, 193.46, 3.4}, arial(8))});
    observacao.title.heightMm = 11.5;
    observacao.title.items.push_back(regiao);
    banda.subReports.push_back(observacao);
}

void LeiauteR13::montaLegenda() {
    SubReport& legenda = ppSubReport1();
    Band& titulo = legenda.title;
    titulo.heightMm = 16.67;
    titulo.items.push_back(shape(QString(), {0, 0, kLargura, 5.29}, true, kPrata));
    titulo.items.push_back(
        label(QString(), QStringLiteral("Legenda"), {2, 0.6, 60, 4.2}, arial(10, true)));
    titulo.items.push_back(shape(QString(), {0.27, 5.29, 84.22 - 0.27, 11.38}, true, kPrata));
    titulo.items.push_back(
        label(QString(), QStringLiteral("Habilitação"), {1.5, 9.5, 60, 3.4}, arial(8)));

    legenda.detail.heightMm = 4.76;
    legenda.detail.items.push_back(shape(QString(), {0, 0, 83.08, 4.76}));
    legenda.detail.items.push_back(dataText(QStringLiteral("ppDBDescricaoDestino"),
                                            QStringLiteral("DESCRICAO_DESTINO"), {1, 0.7, 81, 3.4},
                                            arial(8)));
    legenda.summary.heightMm = 6.35;
    legenda.summary.items.push_back(shape(QString(), {0, 0, kLargura, 6.35}));

    for (const BlocoLegenda& bloco : kBlocos) {
        titulo.items.push_back(shape(QString(), {bloco.esquerda, 5.29, 28.58, 5.29}, true, kPrata));
        titulo.items.push_back(label(QString(), QString::fromUtf8(bloco.titulo),
                                     {bloco.esquerda, 5.9, 28.58, 4}, arial(9, true),
                                     HAlign::Center));
        for (const char* linha : kLinhasLegenda) {
            const bool ehTitulo = QLatin1String(linha) == QLatin1String("Titulo");
            const bool ehTotal = QLatin1String(linha) == QLatin1String("Total");
            Band& banda = ehTitulo ? titulo : ehTotal ? legenda.summary : legenda.detail;
            const double topo = ehTitulo ? 10.58 : 0;
            const double altura = ehTitulo ? 6.35 : banda.heightMm;
            const double topoTexto = topo + (altura - 3.4) / 2;
            const auto par = {std::pair{"Qtd", std::pair{bloco.pecas, bloco.larguraPecas}},
                              std::pair{"Peso", std::pair{bloco.peso, bloco.larguraPeso}}};
            for (const auto& [tipo, posicao] : par) {
                const auto [esquerda, largura] = posicao;
                const bool peso = QLatin1String(tipo) == QLatin1String("Peso");
                banda.items.push_back(shape(celula(tipo, linha, bloco.nome).prepend(u"moldura"),
                                            {esquerda, topo, largura, altura}));
                // The count's cell runs a little under the weight's: its text ends inside
                // the weight cell's left rule (placed again by ExibePeso and OcultaPeso).
                const RectMm caixa{
                    peso ? esquerda + kRecuoTexto : bloco.peso - kRecuoTexto - kTextoPecasEstreito,
                    topoTexto, peso ? largura - 2 * kRecuoTexto : kTextoPecasEstreito, 3.4};
                const QString nome = celula(tipo, linha, bloco.nome).prepend(u"texto");
                if (ehTitulo) {
                    banda.items.push_back(
                        label(nome, peso ? QStringLiteral("Pesos (kg)") : QStringLiteral("Peças"),
                              caixa, arial(7), peso ? HAlign::Center : HAlign::Right));
                    continue;
                }
                const QString campo = QStringLiteral("%1_%2").arg(
                    peso ? QStringLiteral("PESO") : QStringLiteral("QUANTIDADE"),
                    QLatin1String(bloco.nome));
                const QString formato = peso ? kFormatoPeso : QString();
                ReportItem valor =
                    ehTotal ? calc(nome, Calculation::Sum, campo, caixa, arial(7), -1, formato)
                            : dataText(nome, campo, caixa, arial(7), HAlign::Right, formato);
                valor.blankWhenZero = bloco.brancoQuandoZero;
                banda.items.push_back(valor);
            }
        }
    }
}

void LeiauteR13::montaRodape() {
    RodapePadrao rodape;
    rodape.largura = kLargura;
    rodape.altura = 4.23;
    rodape.topo = 0.53;
    rodape.fonte = arial(8);
    rodape.caixaRotuloUsuario = {45, 0.53, 20.05, 3.4};
    rodape.caixaUsuario = {65.88, 0.53, 46.04, 3.4};
    // The issue date stands 12 mm left of its designed place, in the footer's free room, so
    // that a five-digit "Pág. N de M" fits whole at the right, from just past the issue date to
    // the band's edge.
    rodape.caixaRotuloEmissao = {116, 0.53, 20.03, 3.4};
    rodape.caixaEmissao = {136.70, 0.53, 27, 3.4};
    rodape.caixaPagina = {164.50, 0.53, kLargura - 164.50, 3.4};
    montaRodapePadrao(ppRelatorio.pageFooter, rodape);
}

void LeiauteR13::defineVisivel(const QStringList& nomes, bool visivel) {
    for (const QString& nome : nomes) {
        item(nome).visible = visivel;
    }
}

void LeiauteR13::AjustaLayout(bool exibePeso, bool exibeHorario) {
    if (exibePeso && exibeHorario) {
        LayoutPesoHorario();
    } else if (exibePeso) {
        LayoutSomentePeso();
    } else if (exibeHorario) {
        LayoutSomenteHorario();
    } else {
        LayoutSemPesoHorario();
    }
}

void LeiauteR13::LayoutPesoHorario() {
    ExibePeso();
    ExibeHorario();
    colocaColunasAposSisbov(PesoHorario);
}

void LeiauteR13::LayoutSomentePeso() {
    ExibePeso();
    OcultaHorario();
    colocaColunasAposSisbov(SomentePeso);
}

void LeiauteR13::LayoutSomenteHorario() {
    ExibeHorario();
    OcultaPeso();
    colocaColunasAposSisbov(SomenteHorario);
}

void LeiauteR13::LayoutSemPesoHorario() {
    OcultaPeso();
    OcultaHorario();
    colocaColunasAposSisbov(SemPesoHorario);
}

namespace {

const QStringList& itensDoHorario() {
    static const QStringList nomes{
        QStringLiteral("molduraHorario"), QStringLiteral("tituloHorario"),
        QStringLiteral("tituloHorario2"), QStringLiteral("textoHorario")};
    return nomes;
}

} // namespace

void LeiauteR13::ExibeHorario() {
    defineVisivel(itensDoHorario(), true);
}

void LeiauteR13::OcultaHorario() {
    defineVisivel(itensDoHorario(), false);
}

namespace {

QStringList itensDoPeso() {
    QStringList nomes{QStringLiteral("molduraPeso"), QStringLiteral("tituloPeso"),
                      QStringLiteral("textoPeso"),   QStringLiteral("ppedtSomaPesoOP"),
                      QStringLiteral("ppLblKgOP"),   QStringLiteral("ppedtSomaPesoData"),
                      QStringLiteral("ppLblKgData"), QStringLiteral("ppedtSomaPesoGeral"),
                      QStringLiteral("pplblKgGeral")};
    for (const BlocoLegenda& bloco : kBlocos) {
        for (const char* linha : kLinhasLegenda) {
            nomes << celula("Peso", linha, bloco.nome).prepend(u"moldura")
                  << celula("Peso", linha, bloco.nome).prepend(u"texto");
        }
    }
    return nomes;
}

} // namespace

void LeiauteR13::OcultaPeso() {
    defineVisivel(itensDoPeso(), false);
    for (const BlocoLegenda& bloco : kBlocos) {
        const bool total = QLatin1String(bloco.nome) == QLatin1String("CLASSIFICACAO");
        for (const char* linha : kLinhasLegenda) {
            const bool tituloDianteiro = QLatin1String(bloco.nome) == QLatin1String("DIANTEIRO") &&
                                         QLatin1String(linha) == QLatin1String("Titulo");
            item(celula("Qtd", linha, bloco.nome).prepend(u"moldura")).box.width = total ? 28.60
                                                                                   : tituloDianteiro
                                                                                       ? 28.45
                                                                                       : 28.84;
            ReportItem& texto = item(celula("Qtd", linha, bloco.nome).prepend(u"texto"));
            texto.box.x = bloco.pecas + kRecuoTexto;
            texto.box.width = total ? 26.75 : 26.72;
        }
    }
}

void LeiauteR13::ExibePeso() {
    defineVisivel(itensDoPeso(), true);
    for (const BlocoLegenda& bloco : kBlocos) {
        for (const char* linha : kLinhasLegenda) {
            const bool estreita = (QLatin1String(bloco.nome) == QLatin1String("TRASEIRO") &&
                                   QLatin1String(linha) == QLatin1String("Detalhe")) ||
                                  (QLatin1String(bloco.nome) == QLatin1String("DIANTEIRO") &&
                                   QLatin1String(linha) == QLatin1String("Titulo"));
            item(celula("Qtd", linha, bloco.nome).prepend(u"moldura")).box.width =
                estreita ? 12.17 : 12.44;
            ReportItem& texto = item(celula("Qtd", linha, bloco.nome).prepend(u"texto"));
            texto.box.x = bloco.peso - kRecuoTexto - kTextoPecasEstreito;
            texto.box.width = kTextoPecasEstreito;
        }
    }
}

void LeiauteR13::colocaColunasAposSisbov(int leiaute) {
    const Colocacao& c = kColocacoes.at(static_cast<std::size_t>(leiaute));
    item(QStringLiteral("molduraSif")).box.x = c.sifMoldura;
    item(QStringLiteral("tituloSif")).box.x = c.sifTitulo;
    item(QStringLiteral("textoSif")).box.x = c.sifTexto;
    item(QStringLiteral("molduraHorario")).box.x = c.horarioMoldura;
    item(QStringLiteral("tituloHorario")).box.x = c.horarioTexto;
    item(QStringLiteral("tituloHorario2")).box.x = c.horarioTexto;
    item(QStringLiteral("textoHorario")).box.x = c.horarioTexto;
    item(QStringLiteral("molduraHabilitacao")).box.x = c.habilitacaoMoldura;
    item(QStringLiteral("tituloHabilitacao")).box.x = c.habilitacaoTexto;
    item(QStringLiteral("textoHabilitacao")).box.x = c.habilitacaoTexto;
    ReportItem& moldura = item(QStringLiteral("molduraConforme"));
    moldura.box.x = c.conformeMoldura;
    moldura.box.width = c.conformeLarguraMoldura;
    item(QStringLiteral("tituloConforme")).box.x = c.conformeTitulo;
    ReportItem& texto = item(QStringLiteral("textoConforme"));
    texto.box.x = c.conformeTexto;
    texto.box.width = c.conformeLarguraTexto;

    auto regua = [this](const char* nome, std::optional<double> x) {
        ReportItem& linha = item(QString::fromLatin1(nome));
        linha.visible = x.has_value();
        linha.box.x = x.value_or(linha.box.x);
    };
    regua("reguaPeso", 76.47);
    regua("reguaSif", c.reguaSif);
    regua("reguaHorario", c.reguaHorario);
    regua("reguaHabilitacao", c.reguaHabilitacao);
    regua("reguaConforme", c.reguaConforme);
}

void LeiauteR13::AjustaColunaCamara(bool exibeCamara) {
    defineVisivel({QStringLiteral("molduraCamara"), QStringLiteral("tituloCamara"),
                   QStringLiteral("textoCamara"), QStringLiteral("reguaCamara")},
                  exibeCamara);
    auto x = [this](const char* prefixo, const char* coluna) -> double& {
        return item(nomeDe(prefixo, coluna)).box.x;
    };
    auto largura = [this](const char* prefixo, const char* coluna) -> double& {
        return item(nomeDe(prefixo, coluna)).box.width;
    };
    if (exibeCamara) {
        for (const Coluna& coluna : kColunas) {
            if (coluna.moldura >= 76.2) {
                break;
            }
            x("moldura", coluna.nome) = coluna.moldura;
            x("regua", coluna.nome) = coluna.moldura;
            x("titulo", coluna.nome) = coluna.tituloEsquerda;
            x("texto", coluna.nome) = coluna.textoEsquerda;
        }
        largura("moldura", "Sisbov") = 1.3229 * kPolegada;
        largura("titulo", "Sisbov") = 1.2709 * kPolegada;
        largura("texto", "Sisbov") = 1.1979 * kPolegada;
        return;
    }
    auto direita = [&](const char* coluna) {
        return x("moldura", coluna) + largura("moldura", coluna);
    };
    x("moldura", "Lote") = x("moldura", "Camara");
    x("titulo", "Lote") = x("titulo", "Camara");
    x("moldura", "Seq") = x("titulo", "Seq") = direita("Lote");
    x("moldura", "Banda") = direita("Seq");
    x("titulo", "Banda") = direita("Seq") + 0.03 * kPolegada;
    x("moldura", "Sisbov") = x("titulo", "Sisbov") = direita("Banda");
    x("regua", "Lote") = x("texto", "Lote") = x("regua", "Camara");
    x("regua", "Seq") = x("texto", "Seq") = direita("Lote");
    x("regua", "Banda") = x("texto", "Banda") = direita("Seq");
    x("regua", "Sisbov") = x("texto", "Sisbov") = direita("Banda");
    largura("moldura", "Sisbov") = largura("titulo", "Sisbov") =
        largura("moldura", "Camara") + 1.2709 * kPolegada;
    largura("texto", "Sisbov") = largura("moldura", "Camara") + 1.1979 * kPolegada;
}
