// The recall trace over a small plant of its own, on every engine: the exact graph (every node
// and edge) from each kind of start, the animals sharing a batch listed and not followed, the
// cancelled invoice, the partner's received quarters, unknown and ambiguous starts, the
// sections and the printed first page.
#include "ChamadaProtegida.h"
#include "LeiauteRastreio.h"
#include "NumEdit.h"
#include "U_RRastreioRecolhimento.h"
#include "ConferePaginas.h"
#include "PaginasModelo.h"
#include "PlantaRastreio.h"
#include "RotinasBanco.h"
#include "U_Global_Library.h"
#include "platform/data/Query.h"
#include "SecoesRastreio.h"
#include "SessaoDeTeste.h"
#include "SharedDatabase.h"
#include "TracaRastreio.h"
#include "platform/report/ReportGenerator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

using testsupport::TempDatabase;
using testsupport::TestEngine;
using Tipo = InicioRastreio::Tipo;

namespace {

TempDatabase& planta(TestEngine engine) {
    return testsupport::sharedDatabase(engine, QStringLiteral("planta rastreio"),
                                       testesrastreio::criaPlantaRastreio);
}

InicioRastreio inicio(Tipo tipo, double numero = 0, QDate data = {}, double empresa = 0,
                      const QString& texto = {}) {
    InicioRastreio i;
    i.tipo = tipo;
    i.numero = numero;
    i.data = data;
    i.empresa = empresa;
    i.brinco = texto;
    i.codigo = texto;
    return i;
}

const QDate k09{2026, 12, 9};
const QDate k10{2026, 12, 10};
const QDate k11{2026, 12, 11};
const QDate k12{2026, 12, 12};

// Nodes as their ids, those listed and not followed marked "*"; edges as "from -> to".
QStringList nos(const GrafoRastreio& g) {
    QStringList ids;
    for (const NoRastreio& no : g.nos()) {
        ids << no.id + (no.seguido ? QString() : QStringLiteral("*"));
    }
    ids.sort();
    return ids;
}
QStringList arestas(const GrafoRastreio& g) {
    QStringList ligacoes;
    for (const ArestaRastreio& a : g.arestas()) {
        ligacoes << a.de + QStringLiteral(" -> ") + a.para;
    }
    ligacoes.sort();
    return ligacoes;
}
QStringList lista(std::initializer_list<const char*> textos) {
    QStringList l;
    for (const char* t : textos) {
        l << QString::fromUtf8(t);
    }
    l.sort();
    return l;
}

// What every start that makes animals 1, 2, 3 and the partner's animal suspects reaches.
QStringList nosDaOrdem700(std::initializer_list<const char*> animais) {
    QStringList l = lista({"lote_producao:700@2026-12-11", "lote_produto:7000@2026-12-11",
                           "lote_produto:7001@2026-12-11", "pedido:801", "pedido:802", "nota:1",
                           "nota:2", "nota:3", "cliente:501", "cliente:502"});
    for (const char* a : animais) {
        l << QString::fromUtf8(a);
    }
    l.sort();
    return l;
}
QStringList arestasDaOrdem700(std::initializer_list<const char*> mais) {
    QStringList l = lista({"lote_producao:700@2026-12-11 -> lote_produto:7000@2026-12-11",
                           "lote_producao:700@2026-12-11 -> lote_produto:7001@2026-12-11",
                           "lote_produto:7000@2026-12-11 -> pedido:801",
                           "lote_produto:7000@2026-12-11 -> pedido:802",
                           "pedido:801 -> cliente:501", "pedido:801 -> nota:1",
                           "pedido:801 -> nota:2", "pedido:802 -> cliente:502",
                           "pedido:802 -> nota:3"});
    for (const char* a : mais) {
        l << QString::fromUtf8(a);
    }
    l.sort();
    return l;
}

// Every animal of order 700 suspect: all their quarters, and what became of each.
const std::initializer_list<const char*> kTodosNos{
    "animal:1", "animal:2", "animal:3", "parceiro:1", "quarto:101", "quarto:102", "quarto:201",
    "quarto:202", "quarto:301", "quarto:501", "quarto:502"};
const std::initializer_list<const char*> kTodasArestas{
    "animal:1 -> quarto:101", "animal:1 -> quarto:102", "animal:2 -> quarto:201",
    "animal:2 -> quarto:202", "animal:3 -> quarto:301", "parceiro:1 -> quarto:501",
    "parceiro:1 -> quarto:502", "quarto:101 -> lote_producao:700@2026-12-11",
    "quarto:201 -> lote_producao:700@2026-12-11", "quarto:301 -> lote_producao:700@2026-12-11",
    "quarto:501 -> lote_producao:700@2026-12-11", "quarto:102 -> pedido:801"};

class Rastreio_ : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = &planta(GetParam());
        sessao = std::make_unique<SessaoDeTeste>(*db, QStringLiteral("korva"), QStringLiteral("1"));
    }
    void TearDown() override { sessao.reset(); }
    TempDatabase* db = nullptr;
    std::unique_ptr<SessaoDeTeste> sessao;
};

TEST_P(Rastreio_, EachKindOfStartReachesExactlyItsGraph) {
    struct Caso {
        const char* nome;
        InicioRastreio inicio;
        QStringList nos;
        QStringList arestas;
    };
    const Caso casos[] = {
        {"brinco de um animal: os outros do lote listados, não seguidos",
         inicio(Tipo::Brinco, 0, {}, 1, QStringLiteral("11111111")),
         nosDaOrdem700({"animal:1", "animal:2*", "animal:3*", "parceiro:1*", "quarto:101",
                        "quarto:102"}),
         arestasDaOrdem700({"animal:1 -> quarto:101", "animal:1 -> quarto:102",
                            "quarto:101 -> lote_producao:700@2026-12-11",
                            "quarto:102 -> pedido:801",
                            "animal:2 -> lote_producao:700@2026-12-11",
                            "animal:3 -> lote_producao:700@2026-12-11",
                            "parceiro:1 -> lote_producao:700@2026-12-11"})},
        {"SISBOV", inicio(Tipo::Brinco, 0, {}, 0, QStringLiteral(" 105000000000002 ")),
         nosDaOrdem700({"animal:2", "animal:1*", "animal:3*", "parceiro:1*", "quarto:201",
                        "quarto:202"}),
         arestasDaOrdem700({"animal:2 -> quarto:201", "animal:2 -> quarto:202",
                            "quarto:201 -> lote_producao:700@2026-12-11",
                            "animal:1 -> lote_producao:700@2026-12-11",
                            "animal:3 -> lote_producao:700@2026-12-11",
                            "parceiro:1 -> lote_producao:700@2026-12-11"})},
        {"brinco de outra empresa, quartos em estoque",
         inicio(Tipo::Brinco, 0, k10, 2, QStringLiteral("11111111")),
         lista({"animal:5", "quarto:551"}), lista({"animal:5 -> quarto:551"})},
        {"abate e sequência", inicio(Tipo::Abate, 1, k11),
         nosDaOrdem700({"animal:3", "animal:1*", "animal:2*", "parceiro:1*", "quarto:301"}),
         arestasDaOrdem700({"animal:3 -> quarto:301",
                            "quarto:301 -> lote_producao:700@2026-12-11",
                            "animal:1 -> lote_producao:700@2026-12-11",
                            "animal:2 -> lote_producao:700@2026-12-11",
                            "parceiro:1 -> lote_producao:700@2026-12-11"})},
        {"lote de produção: todo animal nele é suspeito", inicio(Tipo::LoteProducao, 700, k11),
         nosDaOrdem700(kTodosNos), arestasDaOrdem700(kTodasArestas)},
        {"outro lote de produção, com um lote de quartos de dois animais",
         inicio(Tipo::LoteProducao, 710, k11),
         lista({"animal:4", "animal:6", "quarto:401", "quarto:601",
                "lote_producao:710@2026-12-11", "lote_produto:7100@2026-12-11", "pedido:803",
                "nota:4", "cliente:503"}),
         lista({"animal:4 -> quarto:401", "animal:4 -> quarto:601", "animal:6 -> quarto:601",
                "quarto:401 -> lote_producao:710@2026-12-11",
                "quarto:601 -> lote_producao:710@2026-12-11",
                "lote_producao:710@2026-12-11 -> lote_produto:7100@2026-12-11",
                "lote_produto:7100@2026-12-11 -> pedido:803", "pedido:803 -> cliente:503",
                "pedido:803 -> nota:4"})},
        {"código de rastreabilidade: todo animal do dia",
         inicio(Tipo::Rastreabilidade, 0, {}, 0, QStringLiteral("2543-10/12/2026-01")),
         nosDaOrdem700({"animal:1", "animal:2", "animal:3*", "parceiro:1*", "quarto:101",
                        "quarto:102", "quarto:201", "quarto:202"}),
         arestasDaOrdem700({"animal:1 -> quarto:101", "animal:1 -> quarto:102",
                            "animal:2 -> quarto:201", "animal:2 -> quarto:202",
                            "quarto:101 -> lote_producao:700@2026-12-11",
                            "quarto:201 -> lote_producao:700@2026-12-11",
                            "quarto:102 -> pedido:801",
                            "animal:3 -> lote_producao:700@2026-12-11",
                            "parceiro:1 -> lote_producao:700@2026-12-11"})},
        {"código do parceiro: o rastreio para no parceiro",
         inicio(Tipo::Rastreabilidade, 0, {}, 0, QStringLiteral("3333-09/12/2026-01")),
         nosDaOrdem700({"parceiro:1", "animal:1*", "animal:2*", "animal:3*", "quarto:501",
                        "quarto:502"}),
         arestasDaOrdem700({"parceiro:1 -> quarto:501", "parceiro:1 -> quarto:502",
                            "quarto:501 -> lote_producao:700@2026-12-11",
                            "animal:1 -> lote_producao:700@2026-12-11",
                            "animal:2 -> lote_producao:700@2026-12-11",
                            "animal:3 -> lote_producao:700@2026-12-11"})},
        {"pedido: de volta pela caixa ao lote de produção", inicio(Tipo::Pedido, 5002),
         nosDaOrdem700(kTodosNos), arestasDaOrdem700(kTodasArestas)},
        {"pedido de número repetido, com a empresa", inicio(Tipo::Pedido, 5001, {}, 1),
         nosDaOrdem700(kTodosNos), arestasDaOrdem700(kTodasArestas)},
        {"nota fiscal cancelada", inicio(Tipo::Nota, 118001), nosDaOrdem700(kTodosNos),
         arestasDaOrdem700(kTodasArestas)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Rastreio r = tracaRastreio(caso.inicio);
        EXPECT_EQ(nos(r.grafo), caso.nos);
        EXPECT_EQ(arestas(r.grafo), caso.arestas);
    }
}

TEST_P(Rastreio_, UnknownAndAmbiguousStartsSaySo) {
    const std::pair<InicioRastreio, std::vector<const char*>> casos[] = {
        {inicio(Tipo::Brinco, 0, {}, 0, QStringLiteral("99999999")),
         {"Nenhum animal com o brinco ou número 99999999."}},
        {inicio(Tipo::Brinco, 0, k12, 0, QStringLiteral("11111111")),
         {"Nenhum animal com o brinco ou número 11111111"}},
        {inicio(Tipo::Abate, 1, k12), {"Nenhum animal abatido em 12/12/2026 com a sequência 1."}},
        {inicio(Tipo::LoteProducao, 700, k12), {"Nenhum lote de produção da O.P. 700 em 12/12/2026."}},
        {inicio(Tipo::LoteProducao, 999, k11), {"Nenhum lote de produção da O.P. 999"}},
        {inicio(Tipo::Rastreabilidade, 0, {}, 0, QStringLiteral("2543-12/12/2026-01")),
         {"Nenhum animal com o código de rastreabilidade 2543-12/12/2026-01."}},
        {inicio(Tipo::Rastreabilidade, 0, {}, 0, QStringLiteral("2543-31/02/2026-01")),
         {"Código de rastreabilidade inválido"}},
        {inicio(Tipo::Pedido, 9999), {"Nenhum pedido de número 9999."}},
        {inicio(Tipo::Nota, 9999), {"Nenhuma nota fiscal de número 9999."}},
        {inicio(Tipo::Brinco, 0, {}, 0, QStringLiteral("11111111")),
         {"O brinco ou número 11111111 corresponde a 2 registros:",
          "empresa 1, abate 10/12/2026, sequência 1", "empresa 2, abate 10/12/2026, sequência 1",
          "Informe também a data do abate ou a empresa."}},
        {inicio(Tipo::Brinco, 0, k10, 0, QStringLiteral("11111111")),
         {"corresponde a 2 registros"}},
        {inicio(Tipo::Abate, 1, k10),
         {"A sequência 1 do abate de 10/12/2026 corresponde a 2 registros",
          "Informe também a empresa."}},
        {inicio(Tipo::Pedido, 5001),
         {"O pedido 5001 corresponde a 2 registros", "empresa 2, faturado em 14/12/2026",
          "Informe também a empresa."}},
        {inicio(Tipo::Nota, 118003),
         {"A nota fiscal 118003 corresponde a 2 registros", "série 2", "Informe também a empresa."}},
    };
    for (const auto& [i, trechos] : casos) {
        SCOPED_TRACE(i.descricao().toStdString());
        try {
            tracaRastreio(i);
            ADD_FAILURE() << "the start was taken";
        } catch (const InicioRecusado& erro) {
            const QString mensagem = QString::fromUtf8(erro.what());
            for (const char* trecho : trechos) {
                EXPECT_TRUE(mensagem.contains(QString::fromUtf8(trecho))) << mensagem.toStdString();
            }
        }
    }
    // Told apart, each ambiguous start is taken.
    EXPECT_NO_THROW(tracaRastreio(inicio(Tipo::Abate, 1, k10, 2)));
    EXPECT_NO_THROW(tracaRastreio(inicio(Tipo::Nota, 118003, {}, 2)));
}

// A whole slaughter day is thousands of keys, written many to a statement: every key once,
// across statements of different sizes, and a second list replaces the first.
TEST_P(Rastreio_, KeyListsTakeThousandsOfKeys) {
    for (const int quantas : {450, 3, 0}) {
        std::vector<double> numeros;
        for (int i = 0; i < quantas; ++i) {
            numeros.push_back(1000 + 7 * i);
        }
        EscreveClausulaIn(19, numeros);
        platform::data::Query q(&Global_Library->DBXConnection);
        q.setSql(QStringLiteral("SELECT COUNT(*), SUM(NUMERO), MIN(NUMERO), MAX(NUMERO) "
                                "FROM KORVA.CLAUSULA_IN WHERE CHAVE = 19"));
        q.open();
        EXPECT_EQ(q.result().value(0, 0).toDouble(), quantas);
        if (quantas > 0) {
            EXPECT_EQ(q.result().value(0, 1).toDouble(), quantas * 1000.0 + 7.0 * quantas * (quantas - 1) / 2);
            EXPECT_EQ(q.result().value(0, 3).toDouble(), 1000 + 7 * (quantas - 1));
        }
    }
}

// Each row of a section as its named columns joined by '|'.
QStringList linhas(const platform::data::DataSet& d, std::initializer_list<const char*> colunas) {
    QStringList resultado;
    for (qsizetype r = 0; r < d.recordCount(); ++r) {
        QStringList celulas;
        for (const char* c : colunas) {
            // A date as the report prints it.
            const platform::data::Value v = d.value(r, d.requireField(QString::fromLatin1(c)));
            celulas << (v.kind() == platform::data::ValueKind::DateTime
                            ? v.dateValue().toString(QStringLiteral("dd/MM/yyyy"))
                            : v.toString());
        }
        resultado << celulas.join(QLatin1Char('|'));
    }
    return resultado;
}

TEST_P(Rastreio_, SectionsTellTheFateOfEachQuarterAndWhomToNotify) {
    const Rastreio r = tracaRastreio(inicio(Tipo::LoteProducao, 700, k11));
    const SecoesRastreio s = montaSecoes(r, QStringLiteral("KORVA"));
    const QLocale local;
    EXPECT_EQ(linhas(s.clientes, {"CLIENTE", "PEDIDOS", "NOTAS", "FATURAMENTO"}),
              (QStringList{QStringLiteral("501 - ACOUGUE BOM|5001|118001/1 (cancelada), 118002/1|12/12/2026"),
                           QStringLiteral("502 - MERCADO SUL|5002|118003/1|13/12/2026")}));
    // Client 501 got the forequarter whole and a box; client 502 a box of the same lot.
    EXPECT_DOUBLE_EQ(s.clientes.value(0, s.clientes.requireField(QStringLiteral("PESO"))).toDouble(),
                     49.9 + 11.9);
    EXPECT_EQ(linhas(s.lotesProduto, {"OP", "PRODUTO", "RASTREABILIDADE", "DESTINO", "PEDIDOS"}),
              (QStringList{QStringLiteral("700|501 - PICANHA|2543-10/12/2026-01|ALEMANHA|5001, 5002"),
                           QStringLiteral("700|502 - ACEM|2543-11/12/2026-01|MERCADO INTERNO|")}));
    // The returned box is neither made again nor shipped again.
    const std::pair<double, double> caixasEPeso[] = {{2, 23.5}, {1, 25.0}};
    ASSERT_EQ(s.lotesProduto.recordCount(), 2);
    for (qsizetype linha = 0; linha < 2; ++linha) {
        const auto& lotes = s.lotesProduto;
        EXPECT_EQ(lotes.value(linha, lotes.requireField(QStringLiteral("CAIXAS"))).toDouble(),
                  caixasEPeso[linha].first);
        EXPECT_DOUBLE_EQ(lotes.value(linha, lotes.requireField(QStringLiteral("PESO"))).toDouble(),
                         caixasEPeso[linha].second);
    }
    EXPECT_EQ(linhas(s.quartos, {"LOTE", "ORIGEM", "DESTINO"}),
              (QStringList{
                  QStringLiteral("101|11111111|desossado na O.P. 700 em 11/12/2026"),
                  QStringLiteral("102|11111111|expedido inteiro no pedido 5001"),
                  QStringLiteral("201|105000000000002|desossado na O.P. 700 em 11/12/2026"),
                  QStringLiteral("202|105000000000002|em estoque"),
                  QStringLiteral("301|33333333|desossado na O.P. 700 em 11/12/2026"),
                  QStringLiteral("501|parceiro SIF 3333 seq. 77|desossado na O.P. 700 em "
                                 "11/12/2026 (recebido)"),
                  QStringLiteral("502|parceiro SIF 3333 seq. 77|em estoque (recebido)")}));
    EXPECT_EQ(linhas(s.animais, {"SITUACAO", "DATA_ABATE", "NUMERO"}),
              (QStringList{QStringLiteral("Suspeito|10/12/2026|11111111"),
                           QStringLiteral("Suspeito|10/12/2026|105000000000002"),
                           QStringLiteral("Suspeito|11/12/2026|33333333"),
                           QStringLiteral("Suspeito - parceiro: rastreio para no parceiro|09/12/2026|PARC77")}));
    EXPECT_EQ(linhas(s.expedicoes, {"PEDIDO", "NOTAS", "CONTEUDO"}),
              (QStringList{QStringLiteral("5001|118001/1 (cancelada), 118002/1|1 lote(s) de produto, 1 quarto(s) inteiro(s)"),
                           QStringLiteral("5002|118003/1|1 lote(s) de produto")}));
    // From one animal, the others of its batch are listed as not followed, the partner's too.
    const SecoesRastreio deUmAnimal =
        montaSecoes(tracaRastreio(inicio(Tipo::Brinco, 0, {}, 1, QStringLiteral("11111111"))),
                    QStringLiteral("KORVA"));
    EXPECT_EQ(linhas(deUmAnimal.animais, {"SITUACAO", "NUMERO"}),
              (QStringList{QStringLiteral("Suspeito|11111111"),
                           QStringLiteral("No mesmo lote - não seguido|105000000000002"),
                           QStringLiteral("No mesmo lote - não seguido|33333333"),
                           QStringLiteral("Parceiro no mesmo lote - não seguido|PARC77")}));
    // A lot of two animals' quarters weighs in once: each takes half of it.
    const SecoesRastreio outra =
        montaSecoes(tracaRastreio(inicio(Tipo::LoteProducao, 710, k11)), QStringLiteral("KORVA"));
    ASSERT_EQ(outra.lotesProducao.recordCount(), 1);
    EXPECT_DOUBLE_EQ(
        outra.lotesProducao.value(0, outra.lotesProducao.requireField(QStringLiteral("PESO_ENTRADAS")))
            .toDouble(),
        58.5 + 45.5 + 44.5);
    const Rastreio deSeis = tracaRastreio(inicio(Tipo::Brinco, 0, {}, 0, QStringLiteral("66666666")));
    const auto* compartilhada = [&]() -> const ArestaRastreio* {
        for (const ArestaRastreio& a : deSeis.grafo.arestas()) {
            if (a.de == QLatin1String("animal:4")) {
                return &a;
            }
        }
        return nullptr;
    }();
    ASSERT_NE(compartilhada, nullptr);
    EXPECT_DOUBLE_EQ(compartilhada->peso, 58.5 + (45.5 + 44.5) / 2);
    const NoRastreio* cancelada = r.grafo.procura(QStringLiteral("nota:1"));
    ASSERT_NE(cancelada, nullptr);
    EXPECT_TRUE(cancelada->atributos.value(QStringLiteral("cancelada")).toBool());
    EXPECT_FALSE(r.grafo.procura(QStringLiteral("nota:2"))->atributos.value(QStringLiteral("cancelada")).toBool());
}

// The first page: the start, the levels' counts and weights, the flow's boxes; the sections
// from the second page; "Pág. N de M" on every page.
TEST_P(Rastreio_, FirstPageShowsTheFlowAndTheSectionsFollow) {
    const Rastreio r = tracaRastreio(inicio(Tipo::Brinco, 0, {}, 1, QStringLiteral("11111111")));
    SecoesRastreio secoes = montaSecoes(r, QStringLiteral("KORVA"));
    LeiauteRastreio leiaute(&secoes);
    leiaute.preencheResumo();
    platform::report::PageCollector paginas;
    const int total = testsupport::geraPaginas(leiaute.ppRelatorio, paginas);
    ASSERT_GE(total, 2);
    const auto& primeira = paginas.pages.front();
    EXPECT_NE(testsupport::textoQueComeca(primeira, QStringLiteral("Animal de brinco ou número 11111111")), nullptr);
    EXPECT_NE(testsupport::textoQueComeca(primeira, QStringLiteral("Fluxo do rastreio")), nullptr);
    EXPECT_NE(testsupport::textoQueComeca(primeira, QStringLiteral("Notas fiscais canceladas")), nullptr);
    // The boxes: 1 suspect, 3 not followed (one the partner's), 2 clients, 3 invoices with 1
    // cancelled.
    const std::pair<const char*, const char*> caixas[] = {
        {"Animais suspeitos", "1 · 251,000 kg"},
        {"Animais de parceiros", "0 · rastreio para no parceiro"},
        {"No mesmo lote (não seguidos)", "3 · 505,000 kg"},
        {"Notas fiscais", "3 · 1 cancelada(s)"},
        {"Clientes a notificar", "2 · "},
    };
    const std::vector<platform::report::Page> soAPrimeira{primeira};
    for (const auto& [titulo, valor] : caixas) {
        // The last of the page: the table of levels, above the flow, may read the same.
        const auto achados = testsupport::textosIguais(soAPrimeira, QString::fromUtf8(titulo));
        ASSERT_FALSE(achados.empty()) << titulo;
        const platform::report::PageItem* caixa = achados.back();
        bool achou = false;
        for (const auto& item : soAPrimeira.front().items) {
            if (item.kind == platform::report::PageItem::Kind::Text &&
                item.text.startsWith(QString::fromUtf8(valor)) &&
                std::abs(item.box.y - caixa->box.y - 5.5) < 1 &&
                std::abs(item.box.x + item.box.width / 2 - caixa->box.x - caixa->box.width / 2) <
                    1) {
                achou = true;
            }
        }
        EXPECT_TRUE(achou) << titulo << " sem " << valor;
    }
    EXPECT_NE(testsupport::textoQueComeca(paginas.pages.at(1), QStringLiteral("Clientes a notificar")), nullptr);
    EXPECT_EQ(testsupport::textoQueComeca(primeira, QStringLiteral("Quartos e destino")), nullptr);
    for (int p = 0; p < total; ++p) {
        EXPECT_EQ(testsupport::textosIguais(paginas.pages, QStringLiteral("Pág. %1 de %2").arg(p + 1).arg(total)).size(), 1U);
    }
}

// The screen: the kind of start picks the fields; a run from its controls traces, and a start
// that names nothing is the usual message box, the window staying open.
TEST_P(Rastreio_, TheScreenTracesFromItsControlsAndSaysWhatItCannot) {
    TF_RRastreioRecolhimento tela;
    tela.show();
    struct Caso {
        Tipo tipo;
        bool brinco, codigo, data, numero, empresa;
    };
    const Caso casos[] = {{Tipo::Brinco, true, false, false, false, true},
                          {Tipo::Abate, false, false, true, true, true},
                          {Tipo::LoteProducao, false, false, true, true, false},
                          {Tipo::Rastreabilidade, false, true, false, false, false},
                          {Tipo::Pedido, false, false, false, true, true},
                          {Tipo::Nota, false, false, false, true, true}};
    for (const Caso& caso : casos) {
        for (int i = 0; i < tela.cbInicio->count(); ++i) {
            if (TF_RRastreioRecolhimento::tipoDoIndice(i) == caso.tipo) {
                tela.cbInicio->setCurrentIndex(i);
            }
        }
        EXPECT_EQ(tela.inicio().tipo, caso.tipo);
        EXPECT_EQ(tela.edtBrinco->isEnabled(), caso.brinco);
        EXPECT_EQ(tela.edtCodigo->isEnabled(), caso.codigo);
        EXPECT_EQ(tela.dtData->isEnabled(), caso.data);
        EXPECT_EQ(tela.edtNumero->isEnabled(), caso.numero);
        EXPECT_EQ(tela.edtEmpresa->isEnabled(), caso.empresa);
    }
    // An ear tag's date narrows it only when its box is ticked.
    tela.cbInicio->setCurrentIndex(0);
    tela.edtBrinco->setText(QStringLiteral("11111111"));
    tela.dtData->setDate(k10);
    EXPECT_FALSE(tela.inicio().data.isValid());
    tela.cbFiltrarData->setChecked(true);
    EXPECT_EQ(tela.inicio().data, k10);

    tela.cbInicio->setCurrentIndex(4);
    tela.edtNumero->setValue(5002);
    tela.PreparaRelatorio();
    EXPECT_EQ(tela.secoes.clientes.recordCount(), 2);
    tela.edtNumero->setValue(9999);
    const qsizetype antes = sessao->mensagens.size();
    EXPECT_FALSE(chamadaProtegida([&tela] { tela.PreparaRelatorio(); }, &tela));
    ASSERT_EQ(sessao->mensagens.size(), antes + 1);
    EXPECT_EQ(sessao->mensagens.back(), QStringLiteral("Nenhum pedido de número 9999."));
}

INSTANTIATE_TEST_SUITE_P(Motores, Rastreio_, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
