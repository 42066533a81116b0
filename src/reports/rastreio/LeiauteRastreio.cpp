#include "LeiauteRastreio.h"

#include "CabecalhoPadrao.h"
#include "FormatosImpressos.h"
#include "RodapePadrao.h"
#include "platform/report/ReportItems.h"

#include <QLocale>
#include <array>

using namespace platform::report;
using namespace platform::report::items;
using platform::data::DataSet;

namespace {

constexpr double kMargem = 10;
constexpr double kLargura = 190; // A4 less the margins
constexpr double kAlturaCabecalho = 36;
constexpr double kAlturaRodape = 5;
// The first page fills what the header and footer leave, so the sections start on the second.
constexpr double kAlturaPrimeiraPagina = 297 - 2 * kMargem - kAlturaCabecalho - kAlturaRodape - 0.1;
constexpr unsigned int kCinzaBarra = 0xE4E4E4;
constexpr unsigned int kCinzaCaixa = 0xF4F4F4;
constexpr unsigned int kCinzaDestaque = 0xD8D8D8;
const QString kFormatoContagem = QStringLiteral("#,0;-#,0");

// A section's column: heading, field, where, and how its values stand.
struct Coluna {
    const char* titulo;
    const char* campo;
    double esquerda, largura;
    bool direita;
    const char* formato;
};

struct Secao {
    const char* nome; // the sub-report's
    const char* titulo;
    std::vector<Coluna> colunas;
};

// The sections in the order a recall is worked.
const std::array<Secao, 9>& secoes() {
    static const std::array<Secao, 9> tabela{{
        {"ppSecaoClientes",
         "Clientes a notificar",
         {{"Cliente", "CLIENTE", 0, 62, false, nullptr},
          {"Pedidos", "PEDIDOS", 63, 34, false, nullptr},
          {"Notas fiscais", "NOTAS", 98, 46, false, nullptr},
          {"Faturamento", "FATURAMENTO", 145, 24, false, nullptr},
          {"Peso (kg)", "PESO", 170, 20, true, kFormatoPeso}}},
        {"ppSecaoRecolhimento",
         "Recolhimento por cliente (expedido, recolhido, em aberto)",
         {{"Cliente", "CLIENTE", 0, 48, false, nullptr},
          {"Exp. cx.", "CAIXAS_EXPEDIDAS", 49, 11, true, "#,0;-#,0"},
          {"Expedido (kg)", "PESO_EXPEDIDO", 61, 19, true, kFormatoPeso},
          {"Rec. cx.", "CAIXAS_RECOLHIDAS", 81, 11, true, "#,0;-#,0"},
          {"Recolhido (kg)", "PESO_RECOLHIDO", 93, 19, true, kFormatoPeso},
          {"Ab. cx.", "CAIXAS_EM_ABERTO", 113, 11, true, "#,0;-#,0"},
          {"Em aberto (kg)", "PESO_EM_ABERTO", 125, 19, true, kFormatoPeso},
          {"Notas em aberto", "NOTAS_EM_ABERTO", 146, 44, false, nullptr}}},
        {"ppSecaoEmEstoque",
         "Em estoque — bloquear",
         {{"Câmara", "CAMARA", 0, 35, false, nullptr},
          {"Endereço", "ENDERECO", 36, 15, false, nullptr},
          {"Tipo", "TIPO", 52, 8, false, nullptr},
          {"Caixas do lote", "CAIXAS", 61, 31, false, nullptr},
          {"Qtde.", "QUANTIDADE", 93, 7, true, "#,0;-#,0"},
          {"Produto", "PRODUTO", 101, 31, false, nullptr},
          {"Origem", "ORIGEM", 133, 14, false, nullptr},
          {"Situação", "SITUACAO", 148, 13, false, nullptr},
          {"Data", "DATA", 162, 13, false, kFormatoData},
          {"Peso (kg)", "PESO", 176, 14, true, kFormatoPeso}}},
        {"ppSecaoBalanco",
         "Balanço de massa (kg em cada nível)",
         {{"Nível", "NIVEL", 0, 40, false, nullptr},
          {"Movimento", "MOVIMENTO", 41, 70, false, nullptr},
          {"Quantidade", "QUANTIDADE", 112, 20, true, "#,0;-#,0"},
          {"Peso (kg)", "PESO", 133, 25, true, kFormatoPeso},
          {"%", "PERCENTUAL", 159, 15, true, "#,0.0;-#,0.0"},
          {"Alerta", "ALERTA", 176, 14, false, nullptr}}},
        {"ppSecaoExpedicoes",
         "Expedições (pedidos)",
         {{"Pedido", "PEDIDO", 0, 14, false, nullptr},
          {"Emp.", "EMPRESA", 15, 7, false, nullptr},
          {"Cliente", "CLIENTE", 23, 46, false, nullptr},
          {"Romaneio", "ROMANEIO", 70, 14, false, nullptr},
          {"Faturamento", "FATURAMENTO", 85, 17, false, kFormatoData},
          {"Notas fiscais", "NOTAS", 103, 36, false, nullptr},
          {"Conteúdo", "CONTEUDO", 140, 32, false, nullptr},
          {"Peso (kg)", "PESO", 173, 17, true, kFormatoPeso}}},
        {"ppSecaoLotesProduto",
         "Lotes de produto",
         {{"O.P.", "OP", 0, 11, false, nullptr},
          {"Produção", "DATA_PRODUCAO", 12, 16, false, kFormatoData},
          {"Produto", "PRODUTO", 29, 47, false, nullptr},
          {"Rastreabilidade", "RASTREABILIDADE", 77, 27, false, nullptr},
          {"Destino", "DESTINO", 105, 26, false, nullptr},
          {"Caixas", "CAIXAS", 132, 10, true, "#,0;-#,0"},
          {"Peso (kg)", "PESO", 143, 17, true, kFormatoPeso},
          {"Pedidos", "PEDIDOS", 162, 28, false, nullptr}}},
        {"ppSecaoLotesProducao",
         "Lotes de produção (ordem e data de produção)",
         {{"O.P.", "OP", 0, 10, false, nullptr},
          {"Descrição", "DESCRICAO", 11, 40, false, nullptr},
          {"Produção", "DATA_PRODUCAO", 52, 15, false, kFormatoData},
          {"Quartos susp.", "QUARTOS_SUSPEITOS", 68, 14, true, "#,0;-#,0"},
          {"Outros", "COMPARTILHADOS", 83, 11, true, "#,0;-#,0"},
          {"Entradas (kg)", "PESO_ENTRADAS", 95, 18, true, kFormatoPeso},
          {"Suspeito (kg)", "PESO_SUSPEITO", 114, 17, true, kFormatoPeso},
          {"% susp.", "PARTE_SUSPEITA", 132, 10, true, "#,0.0;-#,0.0"},
          {"Lotes", "LOTES_PRODUTO", 143, 9, true, "#,0;-#,0"},
          {"Produzido (kg)", "PESO_PRODUZIDO", 153, 19, true, kFormatoPeso},
          {"Rend. %", "RENDIMENTO", 173, 17, true, "#,0.0;-#,0.0"}}},
        {"ppSecaoQuartos",
         "Quartos e destino",
         {{"Lote", "LOTE", 0, 13, false, nullptr},
          {"Produto", "PRODUTO", 14, 40, false, nullptr},
          {"Animal", "ORIGEM", 55, 33, false, nullptr},
          {"Caixa", "CAIXA", 89, 16, false, nullptr},
          {"Data", "DATA", 106, 16, false, kFormatoData},
          {"Peso (kg)", "PESO", 123, 15, true, kFormatoPeso},
          {"Destino", "DESTINO", 140, 50, false, nullptr}}},
        {"ppSecaoAnimais",
         "Animais",
         {{"Situação", "SITUACAO", 0, 40, false, nullptr},
          {"Origem", "ORIGEM", 41, 27, false, nullptr},
          {"Abate", "DATA_ABATE", 69, 16, false, kFormatoData},
          {"Seq.", "SEQUENCIA", 86, 9, false, nullptr},
          {"Número", "NUMERO", 96, 27, false, nullptr},
          {"Lote", "LOTE_ABATE", 124, 8, false, nullptr},
          {"Dest.", "DESTINO", 133, 9, false, nullptr},
          {"Carcaça", "PESO_CARCACA", 143, 14, true, kFormatoPeso},
          {"Idade", "IDADE", 158, 16, false, nullptr},
          {"Qualidade", "QUALIDADE", 175, 15, false, nullptr}}},
    }};
    return tabela;
}

// The flow's boxes: the level they count (an index of the sections' counts), where they stand.
struct CaixaFluxo {
    const char* nome;
    std::size_t nivel;
    double esquerda, topo;
    bool destaque;
};
constexpr double kLarguraCaixa = 64;
constexpr double kAlturaCaixa = 13;
constexpr double kLinhasResumo = 13;
constexpr double kPassoResumo = 4.0;
constexpr double kTopoTabela = 13;
constexpr double kTopoFluxo = kTopoTabela + 5 + kLinhasResumo * kPassoResumo + 14;
constexpr double kPasso = 21;
constexpr double kCentro = (kLargura - kLarguraCaixa) / 2;
constexpr double kEsquerdaEstoque = kCentro + kLarguraCaixa + 6;
constexpr double kLarguraEstoque = 50;
constexpr double kTrilho = kLargura - 3; // quarters shipped whole go round the stock's box
constexpr std::array<CaixaFluxo, 9> kCaixas{{
    {"Suspeitos", 0, kCentro, kTopoFluxo, true},
    {"Parceiros", 1, 0, kTopoFluxo, false},
    {"Quartos", 3, kCentro, kTopoFluxo + kPasso, false},
    {"Compartilhados", 2, 0, kTopoFluxo + 2 * kPasso, false},
    {"LotesProducao", 4, kCentro, kTopoFluxo + 2 * kPasso, false},
    {"LotesProduto", 5, kCentro, kTopoFluxo + 3 * kPasso, false},
    {"Pedidos", 6, kCentro, kTopoFluxo + 4 * kPasso, false},
    {"Notas", 7, kCentro, kTopoFluxo + 5 * kPasso, false},
    {"Clientes", 9, kCentro, kTopoFluxo + 6 * kPasso, true},
}};
constexpr std::size_t kNivelEstoque = 10;

QString kg(double peso) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(peso, 'f', 3) +
           QStringLiteral(" kg");
}

void seta(Band& banda, double x, double de, double ate) {
    banda.items.push_back(verticalRule(QString(), x, de, ate - de - 1.6, 0.35, false));
    banda.items.push_back(label(QString(), QStringLiteral("▼"), {x - 2, ate - 2.9, 4, 3},
                                arial(8), HAlign::Center));
}

void setaDeLado(Band& banda, double de, double ate, double y) {
    banda.items.push_back(horizontalRule(QString(), {de, y, ate - de - 1.4, 0}, 0.35));
    banda.items.push_back(label(QString(), QStringLiteral("►"), {ate - 2.6, y - 1.55, 3, 3},
                                arial(8), HAlign::Center));
}


} // namespace

LeiauteRastreio::LeiauteRastreio(SecoesRastreio* secoes)
    : m_secoes(secoes) {
    ppRelatorio.page = PageSetup{210, 297, kMargem, kMargem, kMargem, kMargem};
    ppRelatorio.documentName = QStringLiteral("Rastreio de Recolhimento");
    ppRelatorio.pipeline = &secoes->resumo;
    montaCabecalho();
    montaPrimeiraPagina();
    montaSecoes();
    montaRodape();
}

ReportItem& LeiauteRastreio::item(const QString& nome) {
    return ppRelatorio.item(nome);
}

void LeiauteRastreio::montaCabecalho() {
    CabecalhoPadrao cabecalho;
    cabecalho.altura = kAlturaCabecalho;
    cabecalho.logo = {0, 0, 45, 15};
    cabecalho.titulo = QStringLiteral("Rastreio de Recolhimento");
    cabecalho.topoTitulo = 5;
    cabecalho.fimTitulo = kLargura;
    cabecalho.moldura = {0, 17, kLargura, 17};
    cabecalho.esquerdaRotulo = 0.5;
    cabecalho.larguraRotulo = 24;
    const FontSpec valor = arial(8);
    cabecalho.linhas = {
        {18.5,
         QStringLiteral("Início:"),
         {dataText(QStringLiteral("ppDBInicio"), QStringLiteral("INICIO"), {26, 18.5, 150, 3.4},
                   arial(8, true))},
         {}},
        {22.5,
         QStringLiteral("Para trás:"),
         {dataText(QStringLiteral("ppDBRegra"), QStringLiteral("REGRA"), {26, 22.5, 160, 3.4}, valor)},
         {}},
        {26.5,
         QStringLiteral("Para frente:"),
         {label(QString(),
                QStringLiteral("dos suspeitos aos clientes; animais do mesmo lote de produção são "
                               "listados, não seguidos; recebidos param no parceiro"),
                {26, 26.5, 160, 3.4}, valor)},
         {}},
    };
    cabecalho.topoSif = 30.5;
    cabecalho.fimSif = 176;
    cabecalho.codigo = QStringLiteral("RR");
    cabecalho.caixaCodigo = {kLargura - 11, 28.2, 11, 5.3};
    cabecalho.topoCodigo = 28.6;
    cabecalho.fimCodigo = kLargura - 1.5;
    montaCabecalhoPadrao(ppRelatorio.pageHeader, cabecalho);
}

void LeiauteRastreio::montaPrimeiraPagina() {
    Band& banda = ppRelatorio.title;
    banda.heightMm = kAlturaPrimeiraPagina;
    banda.items.push_back(shape(QString(), {0, 2, kLargura, 6}, true, kCinzaBarra));
    banda.items.push_back(label(QString(), QStringLiteral("Resumo do rastreio"), {2, 3, 120, 4.2},
                                arial(10, true)));
    // The evidence of the exercise: when, by whom, how long.
    banda.items.push_back(dataText(QStringLiteral("ppDBEvidencia"), QStringLiteral("EVIDENCIA"),
                                   {2, 8.6, kLargura - 4, 3.6}, arial(8, false, true)));
    // The levels' table.
    const double topoTabela = kTopoTabela;
    banda.items.push_back(label(QString(), QStringLiteral("Nível"), {2, topoTabela, 100, 3.6},
                                arial(8, true)));
    banda.items.push_back(label(QString(), QStringLiteral("Quantidade"),
                                {110, topoTabela, 30, 3.6}, arial(8, true), HAlign::Right));
    banda.items.push_back(label(QString(), QStringLiteral("Peso (kg)"),
                                {150, topoTabela, 38, 3.6}, arial(8, true), HAlign::Right));
    banda.items.push_back(horizontalRule(QString(), {0, topoTabela + 4, kLargura, 0}, points(0.5)));
    for (int i = 0; i < static_cast<int>(kLinhasResumo); ++i) {
        const double topo = topoTabela + 5 + i * kPassoResumo;
        banda.items.push_back(
            label(QStringLiteral("ppNivel%1").arg(i), QString(), {2, topo, 105, 3.6}, arial(8)));
        banda.items.push_back(label(QStringLiteral("ppQuantidade%1").arg(i), QString(),
                                    {110, topo, 30, 3.6}, arial(8), HAlign::Right));
        banda.items.push_back(label(QStringLiteral("ppPeso%1").arg(i), QString(),
                                    {150, topo, 38, 3.6}, arial(8), HAlign::Right));
    }

    // The flow: boxes with counts and kg, arrows from the animals to the clients, each with
    // what went along it.
    banda.items.push_back(shape(QString(), {0, kTopoFluxo - 12, kLargura, 6}, true, kCinzaBarra));
    banda.items.push_back(label(QString(), QStringLiteral("Fluxo do rastreio"),
                                {2, kTopoFluxo - 11, 120, 4.2}, arial(10, true)));
    for (const CaixaFluxo& caixa : kCaixas) {
        const double largura = caixa.esquerda == 0 ? 52 : kLarguraCaixa;
        banda.items.push_back(shape(QString(), {caixa.esquerda, caixa.topo, largura, kAlturaCaixa},
                                    true, caixa.destaque ? kCinzaDestaque : kCinzaCaixa));
        banda.items.push_back(label(QStringLiteral("ppFluxo%1Titulo").arg(QLatin1String(caixa.nome)),
                                    QString(), {caixa.esquerda + 1, caixa.topo + 1.5, largura - 2, 4},
                                    arial(caixa.esquerda == 0 ? 7.5 : 9, true), HAlign::Center));
        banda.items.push_back(label(QStringLiteral("ppFluxo%1Valor").arg(QLatin1String(caixa.nome)),
                                    QString(), {caixa.esquerda + 1, caixa.topo + 7, largura - 2, 4},
                                    arial(8), HAlign::Center));
    }
    const double meio = kCentro + kLarguraCaixa / 2;
    for (int nivel = 0; nivel < 6; ++nivel) {
        const double topo = kTopoFluxo + nivel * kPasso;
        seta(banda, meio, topo + kAlturaCaixa, topo + kPasso);
        banda.items.push_back(label(QStringLiteral("ppSeta%1").arg(nivel), QString(),
                                    {meio + 2, topo + kAlturaCaixa + 2.2, 60, 3.4},
                                    arial(7, false, true)));
    }
    // The partners' animals reach the quarters; the animals sharing a batch, the batches.
    banda.items.push_back(verticalRule(QString(), 26, kTopoFluxo + kAlturaCaixa,
                                       kPasso + kAlturaCaixa / 2 - kAlturaCaixa, 0.35, false));
    setaDeLado(banda, 26, kCentro, kTopoFluxo + kPasso + kAlturaCaixa / 2);
    setaDeLado(banda, 52, kCentro, kTopoFluxo + 2 * kPasso + kAlturaCaixa / 2);
    // What is still in the plant, beside the product lots.
    const double direita = kCentro + kLarguraCaixa;
    const double topoEstoque = kTopoFluxo + 3 * kPasso - 2;
    banda.items.push_back(shape(QStringLiteral("ppFluxoEstoqueCaixa"),
                                {kEsquerdaEstoque, topoEstoque, kLarguraEstoque, kAlturaCaixa + 4}, true,
                                kCinzaDestaque));
    banda.items.push_back(label(QStringLiteral("ppFluxoEstoqueTitulo"), QStringLiteral("Em estoque — bloquear"),
                                {kEsquerdaEstoque + 1, topoEstoque + 1.2, kLarguraEstoque - 2, 4},
                                arial(8.5, true), HAlign::Center));
    banda.items.push_back(label(QStringLiteral("ppFluxoEstoqueValor"), QString(),
                                {kEsquerdaEstoque + 1, topoEstoque + 6.5, kLarguraEstoque - 2, 3.6},
                                arial(7.5), HAlign::Center));
    banda.items.push_back(label(QStringLiteral("ppFluxoEstoquePeso"), QString(),
                                {kEsquerdaEstoque + 1, topoEstoque + 11, kLarguraEstoque - 2, 3.6},
                                arial(7.5), HAlign::Center));
    setaDeLado(banda, direita, kEsquerdaEstoque, kTopoFluxo + 3 * kPasso + kAlturaCaixa / 2);
    // Quarters shipped whole go straight to the orders, when there were any.
    const double saida = kTopoFluxo + kPasso + kAlturaCaixa / 2;
    banda.items.push_back(horizontalRule(QStringLiteral("ppFluxoInteirosSaida"),
                                         {direita, saida, kTrilho - direita, 0}, 0.35));
    banda.items.push_back(verticalRule(QStringLiteral("ppFluxoInteirosTrilho"), kTrilho, saida,
                                       3 * kPasso, 0.35, false));
    banda.items.push_back(horizontalRule(QStringLiteral("ppFluxoInteirosChegada"),
                                         {direita + 1.4, saida + 3 * kPasso, kTrilho - direita - 1.4, 0},
                                         0.35));
    banda.items.push_back(label(QStringLiteral("ppFluxoInteirosPonta"), QStringLiteral("◄"),
                                {direita - 0.4, saida + 3 * kPasso - 1.55, 3, 3}, arial(8),
                                HAlign::Center));
    banda.items.push_back(label(QStringLiteral("ppFluxoInteiros"), QString(),
                                {direita + 2, kTopoFluxo + 2 * kPasso + 5, kTrilho - direita - 4, 3.6},
                                arial(7.5, false, true), HAlign::Center));
}

void LeiauteRastreio::montaSecoes() {
    Band& banda = ppRelatorio.detail;
    banda.heightMm = 0;
    const std::array<DataSet*, 9> dados{&m_secoes->clientes,      &m_secoes->recolhimento,
                                        &m_secoes->emEstoqueAgrupado,
                                        &m_secoes->balanco,       &m_secoes->expedicoes,
                                        &m_secoes->lotesProduto,  &m_secoes->lotesProducao,
                                        &m_secoes->quartos,       &m_secoes->animais};
    for (std::size_t i = 0; i < secoes().size(); ++i) {
        const Secao& secao = secoes()[i];
        SubReport sub;
        sub.name = QString::fromLatin1(secao.nome);
        sub.pipeline = dados[i];
        // A section over several pages repeats its caption, marked, and its column headings.
        sub.repeatTitleOnNewPage = true;
        sub.continuedItem = sub.name + QStringLiteral("Titulo");
        sub.title.heightMm = 12;
        sub.title.items.push_back(shape(QString(), {0, 2, kLargura, 5.4}, true, kCinzaBarra));
        sub.title.items.push_back(label(sub.name + QStringLiteral("Titulo"),
                                        QString::fromUtf8(secao.titulo), {2, 2.6, 150, 4.2},
                                        arial(10, true)));
        sub.detail.heightMm = 3.8;
        for (const Coluna& c : secao.colunas) {
            const HAlign alinhamento = c.direita ? HAlign::Right : HAlign::Left;
            sub.title.items.push_back(label(QString(), QString::fromUtf8(c.titulo),
                                            {c.esquerda, 8, c.largura, 3.4}, arial(7, true),
                                            alinhamento));
            const QString campo = QString::fromLatin1(c.campo);
            // A plain text: one that does not fit shrinks, then wraps and its row grows.
            sub.detail.items.push_back(dataText(
                sub.name + campo, campo, {c.esquerda, 0.2, c.largura, 3.4}, arial(7), alinhamento,
                c.formato != nullptr ? QString::fromLatin1(c.formato) : QString()));
        }
        sub.title.items.push_back(horizontalRule(QString(), {0, 11.6, kLargura, 0}, points(0.5)));
        sub.summary.heightMm = 5;
        sub.summary.items.push_back(horizontalRule(QString(), {0, 0.5, kLargura, 0}, points(0.5)));
        sub.summary.items.push_back(calc(sub.name + QStringLiteral("Linhas"), Calculation::Count,
                                         QString::fromLatin1(secao.colunas.front().campo),
                                         {0, 1, 20, 3.4}, arial(7, true), -1, kFormatoContagem));
        sub.summary.items.push_back(label(QString(), QStringLiteral("linha(s)"),
                                          {21, 1, 30, 3.4}, arial(7, true)));
        banda.subReports.push_back(std::move(sub));
    }
}

void LeiauteRastreio::montaRodape() {
    RodapePadrao rodape;
    rodape.largura = kLargura;
    rodape.altura = kAlturaRodape;
    rodape.topo = 0.8;
    rodape.fonte = arial(8);
    rodape.caixaRotuloUsuario = {45, 0.8, 20, 3.4};
    rodape.caixaUsuario = {66, 0.8, 46, 3.4};
    rodape.caixaRotuloEmissao = {112, 0.8, 20, 3.4};
    rodape.caixaEmissao = {133, 0.8, 30, 3.4};
    rodape.caixaPagina = {160, 0.8, kLargura - 160, 3.4};
    montaRodapePadrao(ppRelatorio.pageFooter, rodape);
}

namespace {

QString figura(const QLocale& local, const Figura& f, const QString& oque) {
    return QStringLiteral("%1 %2 · %3").arg(local.toString(f.quantidade), oque, kg(f.peso));
}

} // namespace

void LeiauteRastreio::preencheResumo() {
    const auto& contagens = m_secoes->contagens;
    const BalancoRastreio& b = m_secoes->figuras;
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kLinhasResumo); ++i) {
        const bool tem = i < contagens.size();
        const bool soPeso = tem && contagens[i].quantidade == 0 && contagens[i].peso != 0;
        item(QStringLiteral("ppNivel%1").arg(i)).text = tem ? contagens[i].nivel : QString();
        item(QStringLiteral("ppQuantidade%1").arg(i)).text =
            tem && !soPeso ? local.toString(contagens[i].quantidade) : QString();
        item(QStringLiteral("ppPeso%1").arg(i)).text =
            tem && contagens[i].peso != 0 ? local.toString(contagens[i].peso, 'f', 3) : QString();
    }
    const char* titulos[] = {"Animais suspeitos", "Animais de parceiros", "Quartos",
                             "No mesmo lote (não seguidos)", "Lotes de produção",
                             "Lotes de produto", "Pedidos", "Notas fiscais",
                             "Clientes a notificar"};
    for (std::size_t i = 0; i < kCaixas.size(); ++i) {
        const CaixaFluxo& caixa = kCaixas[i];
        const ContagemNivel& nivel = contagens.at(caixa.nivel);
        item(QStringLiteral("ppFluxo%1Titulo").arg(QLatin1String(caixa.nome))).text =
            QString::fromUtf8(titulos[i]);
        QString valor = local.toString(nivel.quantidade);
        if (nivel.peso != 0) {
            valor += QStringLiteral(" · ") + kg(nivel.peso);
        }
        if (caixa.nivel == 7 && contagens.at(8).quantidade > 0) {
            valor += QStringLiteral(" · %1 cancelada(s)").arg(contagens.at(8).quantidade);
        }
        if (caixa.nivel == 1) {
            valor += QStringLiteral(" · rastreio para no parceiro");
        }
        item(QStringLiteral("ppFluxo%1Valor").arg(QLatin1String(caixa.nome))).text = valor;
    }
    // Each arrow: what went along it.
    const QString setas[] = {
        figura(local, b.quartos, QStringLiteral("quarto(s)")),
        figura(local, b.desossados, QStringLiteral("desossado(s)")),
        figura(local, b.lotesProduto, QStringLiteral("lote(s) feito(s)")),
        QStringLiteral("%1 caixa(s) expedida(s) · %2 na carga")
            .arg(local.toString(b.caixasExpedidas.quantidade), kg(b.pesoNaCarga)),
        figura(local, b.notas, QStringLiteral("nota(s) válida(s)")),
        figura(local, b.clientes, QStringLiteral("cliente(s)")),
    };
    for (int i = 0; i < 6; ++i) {
        item(QStringLiteral("ppSeta%1").arg(i)).text = setas[i];
    }
    const ContagemNivel& estoque = contagens.at(kNivelEstoque);
    item(QStringLiteral("ppFluxoEstoqueValor")).text =
        QStringLiteral("%1 quarto(s), %2 caixa(s)")
            .arg(local.toString(b.quartosEmEstoque.quantidade + b.quartosDevolvidos.quantidade),
                 local.toString(b.caixasEmEstoque.quantidade + b.caixasDevolvidas.quantidade));
    // Like the table's line: no kilos printed when there is nothing to hold.
    item(QStringLiteral("ppFluxoEstoquePeso")).text =
        (estoque.peso != 0 ? kg(estoque.peso) : QStringLiteral("nada a bloquear")) +
        QStringLiteral(" · %1 devolvido(s)")
                               .arg(local.toString(b.quartosDevolvidos.quantidade +
                                                   b.caixasDevolvidas.quantidade));
    const Figura inteiros{b.expedidosInteiros.quantidade + b.quartosDevolvidos.quantidade,
                          b.expedidosInteiros.peso + b.quartosDevolvidos.peso};
    const bool haInteiros = inteiros.quantidade > 0;
    for (const char* nome : {"ppFluxoInteirosSaida", "ppFluxoInteirosTrilho", "ppFluxoInteirosChegada",
                             "ppFluxoInteirosPonta", "ppFluxoInteiros"}) {
        item(QString::fromLatin1(nome)).visible = haInteiros;
    }
    item(QStringLiteral("ppFluxoInteiros")).text =
        haInteiros ? figura(local, inteiros, QStringLiteral("quarto(s) inteiro(s)")) : QString();
}
