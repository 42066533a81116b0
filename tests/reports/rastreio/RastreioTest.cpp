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
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "SecoesRastreio.h"
#include "SessaoDeTeste.h"
#include "SharedDatabase.h"
#include "TracaRastreio.h"
#include "platform/productdb/demo/DemoGenerator.h"
#include "platform/report/ReportGenerator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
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
        // The PICANHA boxes carry the code of 10/12, and animal 3 of 11/12 and the partner's
        // quarter fed them: every animal of the order is suspect, not only the day's.
        {"código de rastreabilidade: quartos e caixas que o levam, e seus animais",
         inicio(Tipo::Rastreabilidade, 0, {}, 0, QStringLiteral("2543-10/12/2026-01")),
         nosDaOrdem700(kTodosNos), arestasDaOrdem700(kTodasArestas)},
        // The ACEM boxes of both orders carry 11/12's code (one stored, one made from the
        // item's slaughter day): both orders' animals, whatever their slaughter day.
        {"código da etiqueta de caixas de duas ordens",
         inicio(Tipo::Rastreabilidade, 0, {}, 0, QStringLiteral("2543-11/12/2026-1")),
         [] {
             QStringList l = nosDaOrdem700(kTodosNos);
             l << lista({"animal:4", "animal:6", "quarto:401", "quarto:601",
                         "lote_producao:710@2026-12-11", "lote_produto:7100@2026-12-11",
                         "pedido:803", "nota:4", "cliente:503"});
             l.sort();
             return l;
         }(),
         [] {
             QStringList l = arestasDaOrdem700(kTodasArestas);
             l << lista({"animal:4 -> quarto:401", "animal:4 -> quarto:601", "animal:6 -> quarto:601",
                         "quarto:401 -> lote_producao:710@2026-12-11",
                         "quarto:601 -> lote_producao:710@2026-12-11",
                         "lote_producao:710@2026-12-11 -> lote_produto:7100@2026-12-11",
                         "lote_produto:7100@2026-12-11 -> pedido:803", "pedido:803 -> cliente:503",
                         "pedido:803 -> nota:4"});
             l.sort();
             return l;
         }()},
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
         {"Nenhum quarto nem lote de produto com o código de rastreabilidade 2543-12/12/2026-01."}},
        // The right day and SIF of another company's code: nothing of company 1 carries it.
        {inicio(Tipo::Rastreabilidade, 0, {}, 0, QStringLiteral("2543-11/12/2026-02")),
         {"Nenhum quarto nem lote de produto"}},
        // Company 2's SIF and slaughter day with company 1's number: company 2's animal of
        // that day does not carry it.
        {inicio(Tipo::Rastreabilidade, 0, {}, 0, QStringLiteral("4218-10/12/2026-01")),
         {"Nenhum quarto nem lote de produto"}},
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
                  QStringLiteral("102|11111111|expedido inteiro no pedido 5001; devolvido em 13/12/2026"),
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
        {"Notas fiscais", "3 · 73,200 kg · 1 cancelada(s)"},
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

// What to hold and whether the kilos add up, on the batch of order 700: the quarters and boxes
// still in the plant by chamber (those without one last), the returned ones among them; each
// level's kilos in and out, the weighing losses flagged; the suspects' share of a shared batch.
TEST_P(Rastreio_, InStockAndMassBalanceAddUp) {
    const Rastreio r = tracaRastreio(inicio(Tipo::LoteProducao, 700, k11));
    const SecoesRastreio s = montaSecoes(r, QStringLiteral("KORVA"));
    EXPECT_EQ(linhas(s.emEstoque, {"CAMARA", "ENDERECO", "TIPO", "CAIXA", "PRODUTO", "SITUACAO", "PESO"}),
              (QStringList{QStringLiteral("CAMARA 1|Q-07|Quarto|9202|1003 - DIANTEIRO|em estoque|48"),
                           QStringLiteral("CAMARA 3 SEQUESTRO|A-01|Caixa|9603|502 - ACEM|em estoque|25"),
                           QStringLiteral("||Quarto|9102|1003 - DIANTEIRO|devolvido|49.8"),
                           QStringLiteral("||Quarto|9502|1003 - DIANTEIRO|em estoque|47.5"),
                           QStringLiteral("||Caixa|9601|501 - PICANHA|devolvida|12")}));
    // Quarters: 387 kg in; 239.5 weighed into the order, 49.8 back from the client, 95.5 never
    // left; 2.2 kg no record explains (the weighing losses), flagged.
    EXPECT_EQ(linhas(s.balanco, {"NIVEL", "MOVIMENTO", "QUANTIDADE", "ALERTA"}).size(), 14);
    const auto linha = [&](const char* movimento) -> qsizetype {
        for (qsizetype i = 0; i < s.balanco.recordCount(); ++i) {
            if (s.balanco.value(i, s.balanco.requireField(QStringLiteral("MOVIMENTO"))).toString() ==
                QString::fromUtf8(movimento)) {
                return i;
            }
        }
        ADD_FAILURE() << movimento;
        return 0;
    };
    const auto peso = [&](qsizetype i, const char* campo = "PESO") {
        return s.balanco.value(i, s.balanco.requireField(QString::fromLatin1(campo))).toDouble();
    };
    const std::pair<const char*, double> quilos[] = {
        {"Entrada (peso dos quartos)", 387.0},  {"Desossados (peso na desossa)", 239.5},
        {"Expedidos inteiros (peso na carga)", 0}, {"Devolvidos (de volta à planta)", 49.8},
        {"Em estoque", 95.5},                    {"Entradas (todos os animais)", 239.5},
        {"Entradas dos suspeitos", 239.5},       {"Produto feito (rendimento)", 48.5},
        {"Caixas feitas", 48.5},                 {"Expedidas", 11.5},
        {"Devolvidas (de volta à planta)", 12.0}};
    for (const auto& [movimento, kg] : quilos) {
        EXPECT_NEAR(peso(linha(movimento)), kg, 1e-9) << movimento;
    }
    EXPECT_NEAR(peso(linha("Produto feito (rendimento)"), "PERCENTUAL"), 100.0 * 48.5 / 239.5, 1e-9);
    const qsizetype diferencaQuartos = 5;
    const qsizetype diferencaProduto = 13;
    EXPECT_NEAR(peso(diferencaQuartos), 387.0 - 239.5 - 49.8 - 95.5, 1e-9);
    EXPECT_EQ(s.balanco.value(diferencaQuartos, s.balanco.requireField(QStringLiteral("ALERTA"))).toString(),
              QStringLiteral("VERIFICAR"));
    EXPECT_NEAR(peso(diferencaProduto), 0, 1e-9);
    EXPECT_TRUE(s.balanco.value(diferencaProduto, s.balanco.requireField(QStringLiteral("ALERTA"))).isNull());

    // From one animal, its batch mixes it with others: a quarter of the input is its.
    const SecoesRastreio deUm =
        montaSecoes(tracaRastreio(inicio(Tipo::Brinco, 0, {}, 1, QStringLiteral("11111111"))),
                    QStringLiteral("KORVA"));
    ASSERT_EQ(deUm.lotesProducao.recordCount(), 1);
    EXPECT_NEAR(deUm.lotesProducao.value(0, deUm.lotesProducao.requireField(QStringLiteral("PESO_SUSPEITO"))).toDouble(),
                59.5, 1e-9);
    EXPECT_NEAR(deUm.lotesProducao.value(0, deUm.lotesProducao.requireField(QStringLiteral("PARTE_SUSPEITA"))).toDouble(),
                100.0 * 59.5 / 239.5, 1e-9);
}

// What is still open at each client: a box back in the plant is closed; a box recovered closes
// by its box number or its lot; an invoice stays open while a box of its order is; a number the
// trace did not ship, or one that is not a number, is refused with what it was.
const ContagemNivel& nivel(const SecoesRastreio& s, const char* nome);

TEST_P(Rastreio_, RecoveredLotsCloseWhatTheyNamePerClient) {
    const Rastreio r = tracaRastreio(inicio(Tipo::LoteProducao, 700, k11));
    const auto porCliente = [&](const std::vector<qint64>& recolhidos) {
        return linhas(montaSecoes(r, QStringLiteral("KORVA"), recolhidos).recolhimento,
                      {"CLIENTE", "CAIXAS_EXPEDIDAS", "PESO_EXPEDIDO", "CAIXAS_RECOLHIDAS",
                       "CAIXAS_EM_ABERTO", "PESO_EM_ABERTO", "NOTAS_EM_ABERTO"});
    };
    const QString cliente501 = QStringLiteral("501 - ACOUGUE BOM|2|61.8|2|0|0|");
    EXPECT_EQ(porCliente({}), (QStringList{cliente501, QStringLiteral("502 - MERCADO SUL|1|11.4|0|1|11.4|118003/1")}));
    for (const qint64 recolhido : {qint64{9602}, qint64{1002}}) {
        EXPECT_EQ(porCliente({recolhido}),
                  (QStringList{cliente501, QStringLiteral("502 - MERCADO SUL|1|11.4|1|0|0|")}))
            << recolhido;
    }
    const SecoesRastreio aberto = montaSecoes(r, QStringLiteral("KORVA"));
    EXPECT_EQ(nivel(aberto, "Em aberto nos clientes").quantidade, 1);
    EXPECT_NEAR(nivel(aberto, "Em aberto nos clientes").peso, 11.4, 1e-9);

    const std::pair<const char*, const char*> recusados[] = {
        {"9602, 9999", "Recolhido que o rastreio não expediu: 9999."},
        {"9701", "Recolhido que o rastreio não expediu: 9701."}, // order 710's box, not in this trace
        {"9602;12a", "Lote recolhido inválido: \"12a\""},
        {"-5", "Lote recolhido inválido: \"-5\""}};
    for (const auto& [texto, mensagem] : recusados) {
        try {
            montaSecoes(r, QStringLiteral("KORVA"), leRecolhidos(QString::fromUtf8(texto)));
            ADD_FAILURE() << texto;
        } catch (const RecolhidoRecusado& erro) {
            EXPECT_TRUE(QString::fromUtf8(erro.what()).contains(QString::fromUtf8(mensagem))) << erro.what();
        }
    }
    EXPECT_EQ(leRecolhidos(QStringLiteral(" 9602,1002  9601 ")), (std::vector<qint64>{9602, 1002, 9601}));
}

// Every edge carries the kilos that went along it: a lot of two animals' quarters gives each
// half; an order's client gets all of it; its invoices share it, a cancelled one bills nothing;
// an input that feeds a batch, what was weighed in.
TEST_P(Rastreio_, EveryEdgeCarriesItsKilos) {
    const Rastreio r = tracaRastreio(inicio(Tipo::Pedido, 5001, {}, 1));
    const Rastreio outra = tracaRastreio(inicio(Tipo::LoteProducao, 710, k11));
    const auto kg = [](const Rastreio& t, const char* de, const char* para) {
        for (const ArestaRastreio& a : t.grafo.arestas()) {
            if (a.de == QLatin1String(de) && a.para == QLatin1String(para)) {
                return a.peso;
            }
        }
        ADD_FAILURE() << de << " -> " << para;
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(kg(r, "animal:1", "quarto:101"), 60.0);
    EXPECT_DOUBLE_EQ(kg(r, "parceiro:1", "quarto:502"), 47.5);
    EXPECT_DOUBLE_EQ(kg(r, "quarto:101", "lote_producao:700@2026-12-11"), 59.5);
    EXPECT_DOUBLE_EQ(kg(r, "quarto:102", "pedido:801"), 49.9);
    EXPECT_DOUBLE_EQ(kg(r, "lote_produto:7000@2026-12-11", "pedido:801"), 11.9);
    EXPECT_DOUBLE_EQ(kg(r, "pedido:801", "cliente:501"), 49.9 + 11.9);
    EXPECT_DOUBLE_EQ(kg(r, "pedido:801", "nota:1"), 0);
    EXPECT_DOUBLE_EQ(kg(r, "pedido:801", "nota:2"), 49.9 + 11.9);
    EXPECT_DOUBLE_EQ(kg(r, "pedido:802", "nota:3"), 11.4);
    EXPECT_DOUBLE_EQ(kg(outra, "animal:4", "quarto:601"), 45.0);
    EXPECT_DOUBLE_EQ(kg(outra, "animal:6", "quarto:601"), 45.0);
    EXPECT_DOUBLE_EQ(kg(outra, "quarto:601", "lote_producao:710@2026-12-11"), 90.0);
    // An order that made boxes on two days: each batch takes half of what was weighed in.
    const Rastreio doisDias = tracaRastreio(inicio(Tipo::Brinco, 0, {}, 0, QStringLiteral("77777777")));
    EXPECT_DOUBLE_EQ(kg(doisDias, "quarto:701", "lote_producao:720@2026-12-11"), 29.5);
    EXPECT_DOUBLE_EQ(kg(doisDias, "quarto:701", "lote_producao:720@2026-12-12"), 29.5);
    EXPECT_DOUBLE_EQ(kg(doisDias, "lote_producao:720@2026-12-12", "lote_produto:7200@2026-12-12"), 10.0);
    EXPECT_NEAR(montaSecoes(doisDias, QStringLiteral("KORVA")).figuras.desossados.peso, 59.0, 1e-9);
    for (const Rastreio* t : {&r, &outra}) {
        for (const ArestaRastreio& a : t->grafo.arestas()) {
            if (a.para != QLatin1String("nota:1")) {
                EXPECT_GT(a.peso, 0) << a.de.toStdString() << " -> " << a.para.toStdString();
            }
        }
    }
}

// The trace agrees with itself: the first page's counts and kilos are the sections' rows and
// sums; every edge joins two nodes of the graph; every suspect animal reaches what the start
// named; every product lot comes from a batch; the in-stock line is its section.
double soma(const platform::data::DataSet& d, const char* campo) {
    double total = 0;
    for (qsizetype r = 0; r < d.recordCount(); ++r) {
        total += d.value(r, d.requireField(QString::fromLatin1(campo))).toDouble();
    }
    return total;
}

const ContagemNivel& nivel(const SecoesRastreio& s, const char* nome) {
    for (const ContagemNivel& c : s.contagens) {
        if (c.nivel.startsWith(QString::fromUtf8(nome))) {
            return c;
        }
    }
    throw std::runtime_error(std::string("sem o nível ") + nome);
}

// The nodes the start names: those every suspect must reach going forwards.
bool nomeadoPeloInicio(const InicioRastreio& i, const NoRastreio& no) {
    const auto attr = [&](const char* nome) { return no.atributos.value(QString::fromLatin1(nome)); };
    switch (i.tipo) {
    case Tipo::Brinco:
    case Tipo::Abate:
        return no.tipo == QLatin1String("animal") && no.seguido;
    case Tipo::LoteProducao:
        return no.tipo == QLatin1String("lote_producao") && attr("op").toDouble() == i.numero;
    case Tipo::Pedido:
        return no.tipo == QLatin1String("pedido") && attr("numero").toDouble() == i.numero;
    case Tipo::Nota:
        return no.tipo == QLatin1String("nota") && attr("numero").toDouble() == i.numero;
    case Tipo::Rastreabilidade: {
        CodigoRastreabilidade c;
        leCodigoRastreabilidade(i.codigo, c);
        const QString codigo = QStringLiteral("%1-%2-%3").arg(c.sif, 4, 10, QLatin1Char('0'))
                                   .arg(c.abate.toString(QStringLiteral("dd/MM/yyyy")))
                                   .arg(c.empresa, 2, 10, QLatin1Char('0'));
        return (no.tipo == QLatin1String("lote_produto") && attr("rastreabilidade").toString() == codigo) ||
               (no.tipo == QLatin1String("quarto") &&
                attr("data_abate").toString() == c.abate.toString(QStringLiteral("dd/MM/yyyy")));
    }
    case Tipo::Nenhum:
        break;
    }
    return false;
}

// The printed stock lines hold what the list of one box a row holds: the same count and kilos,
// and every run of box numbers, read back over the boxes of its lot in its place and situation,
// counts what it says.
void confereEstoqueAgrupado(const Rastreio& r, const SecoesRastreio& s) {
    const platform::data::DataSet& d = s.emEstoqueAgrupado;
    EXPECT_NEAR(soma(d, "QUANTIDADE"), static_cast<double>(s.emEstoque.recordCount()), 1e-9);
    EXPECT_NEAR(soma(d, "PESO"), soma(s.emEstoque, "PESO"), 1e-6);
    const auto campo = [&](qsizetype i, const char* nome) {
        return d.value(i, d.requireField(QString::fromLatin1(nome)));
    };
    static const QRegularExpression faixa(QStringLiteral("^(\\d+)(?:–(\\d+) \\((\\d+)\\))?$"));
    for (qsizetype i = 0; i < d.recordCount(); ++i) {
        if (campo(i, "TIPO").toString() != QLatin1String("Caixa")) {
            EXPECT_EQ(campo(i, "QUANTIDADE").toDouble(), 1);
            continue;
        }
        const QString situacao = campo(i, "SITUACAO").toString();
        std::vector<qint64> doGrupo;
        for (const CaixaRastreio& c : r.caixas) {
            const NoRastreio* lote = r.grafo.procura(c.loteProduto);
            const bool devolvida = c.situacao() == CaixaRastreio::Situacao::Devolvida;
            if (c.situacao() != CaixaRastreio::Situacao::Expedida && c.camara == campo(i, "CAMARA").toString() &&
                c.endereco == campo(i, "ENDERECO").toString() && c.produto == campo(i, "PRODUTO").toString() &&
                c.producao == campo(i, "DATA").toDateTime().date() &&
                (devolvida ? QStringLiteral("devolvida") : QStringLiteral("em estoque")) == situacao &&
                QStringLiteral("O.P. ") + QString::number(lote->atributos.value(QStringLiteral("op")).toDouble(), 'f', 0) ==
                    campo(i, "ORIGEM").toString()) {
                doGrupo.push_back(c.caixa.toLongLong());
            }
        }
        EXPECT_EQ(static_cast<double>(doGrupo.size()), campo(i, "QUANTIDADE").toDouble()) << campo(i, "CAIXAS").toString().toStdString();
        qint64 contadas = 0;
        for (const QString& parte : campo(i, "CAIXAS").toString().split(QStringLiteral(", "))) {
            const QRegularExpressionMatch m = faixa.match(parte);
            ASSERT_TRUE(m.hasMatch()) << parte.toStdString();
            const qint64 de = m.captured(1).toLongLong();
            const qint64 ate = m.captured(2).isEmpty() ? de : m.captured(2).toLongLong();
            const qint64 diz = m.captured(3).isEmpty() ? 1 : m.captured(3).toLongLong();
            EXPECT_EQ(std::count_if(doGrupo.begin(), doGrupo.end(), [&](qint64 n) { return n >= de && n <= ate; }), diz)
                << parte.toStdString();
            contadas += diz;
        }
        EXPECT_EQ(contadas, static_cast<qint64>(doGrupo.size())) << campo(i, "CAIXAS").toString().toStdString();
    }
}

void confereCoerencia(const Rastreio& r, const SecoesRastreio& s) {
    const GrafoRastreio& g = r.grafo;
    std::map<QString, std::vector<QString>> saem;
    std::set<QString> temLoteDeProducao;
    for (const ArestaRastreio& a : g.arestas()) {
        EXPECT_TRUE(g.tem(a.de)) << a.de.toStdString();
        EXPECT_TRUE(g.tem(a.para)) << a.para.toStdString();
        saem[a.de].push_back(a.para);
        if (a.de.startsWith(QLatin1String("lote_producao:")) && a.para.startsWith(QLatin1String("lote_produto:"))) {
            temLoteDeProducao.insert(a.para);
        }
    }
    for (const NoRastreio& no : g.nos()) {
        const bool suspeito = (no.tipo == QLatin1String("animal") || no.tipo == QLatin1String("parceiro")) && no.seguido;
        if (suspeito) {
            std::set<QString> vistos{no.id};
            std::vector<QString> fila{no.id};
            bool chegou = false;
            while (!fila.empty() && !chegou) {
                const QString atual = fila.back();
                fila.pop_back();
                const NoRastreio* n = g.procura(atual);
                chegou = n != nullptr && nomeadoPeloInicio(r.inicio, *n);
                for (const QString& proximo : saem[atual]) {
                    if (vistos.insert(proximo).second) {
                        fila.push_back(proximo);
                    }
                }
            }
            EXPECT_TRUE(chegou) << no.id.toStdString() << " não chega ao início";
        }
        if (no.tipo == QLatin1String("lote_produto")) {
            EXPECT_EQ(temLoteDeProducao.count(no.id), 1U) << no.id.toStdString();
        }
    }
    const auto confere = [&](const char* nome, const platform::data::DataSet& d, const char* campo,
                             qsizetype linhas) {
        const ContagemNivel& c = nivel(s, nome);
        EXPECT_EQ(c.quantidade, linhas) << nome;
        EXPECT_NEAR(c.peso, campo != nullptr ? soma(d, campo) : 0, 1e-6) << nome;
    };
    qsizetype suspeitos = 0;
    double carcacas = 0;
    for (qsizetype i = 0; i < s.animais.recordCount(); ++i) {
        if (s.animais.value(i, s.animais.requireField(QStringLiteral("SITUACAO"))).toString() ==
            QLatin1String("Suspeito")) {
            ++suspeitos;
            carcacas += s.animais.value(i, s.animais.requireField(QStringLiteral("PESO_CARCACA"))).toDouble();
        }
    }
    EXPECT_EQ(nivel(s, "Animais suspeitos").quantidade, suspeitos);
    EXPECT_NEAR(nivel(s, "Animais suspeitos").peso, carcacas, 1e-6);
    confere("Quartos", s.quartos, "PESO", s.quartos.recordCount());
    confere("Lotes de produção", s.lotesProducao, "PESO_ENTRADAS", s.lotesProducao.recordCount());
    confere("Lotes de produto", s.lotesProduto, "PESO", s.lotesProduto.recordCount());
    confere("Pedidos", s.expedicoes, "PESO", s.expedicoes.recordCount());
    confere("Clientes", s.clientes, "PESO", s.clientes.recordCount());
    confere("Em estoque", s.emEstoque, "PESO", s.emEstoque.recordCount());
    confereEstoqueAgrupado(r, s);
    // The product section's boxes are the boxes made, and the batches made what the lots hold.
    EXPECT_NEAR(soma(s.lotesProduto, "CAIXAS"), static_cast<double>(r.caixas.size()), 1e-9);
    EXPECT_NEAR(soma(s.lotesProducao, "PESO_PRODUZIDO"), soma(s.lotesProduto, "PESO"), 1e-6);
    // Each level of the balance adds up to what came in, less what it flags.
    EXPECT_NEAR(s.figuras.quartos.peso,
                s.figuras.desossados.peso + s.figuras.expedidosInteiros.peso +
                    s.figuras.quartosDevolvidos.peso + s.figuras.quartosEmEstoque.peso +
                    s.figuras.diferencaQuartos(), 1e-6);
    EXPECT_EQ(s.figuras.caixas.quantidade, s.figuras.caixasExpedidas.quantidade +
                                               s.figuras.caixasDevolvidas.quantidade +
                                               s.figuras.caixasEmEstoque.quantidade);
}

TEST_P(Rastreio_, TheTraceAgreesWithItselfOnEveryKindOfStart) {
    const InicioRastreio inicios[] = {
        inicio(Tipo::Brinco, 0, {}, 1, QStringLiteral("11111111")),
        inicio(Tipo::Brinco, 0, {}, 0, QStringLiteral("66666666")),
        inicio(Tipo::Brinco, 0, {}, 0, QStringLiteral("77777777")),
        inicio(Tipo::Abate, 1, k11),
        inicio(Tipo::LoteProducao, 700, k11),
        inicio(Tipo::LoteProducao, 710, k11),
        inicio(Tipo::Rastreabilidade, 0, {}, 0, QStringLiteral("2543-10/12/2026-01")),
        inicio(Tipo::Rastreabilidade, 0, {}, 0, QStringLiteral("2543-11/12/2026-01")),
        inicio(Tipo::Rastreabilidade, 0, {}, 0, QStringLiteral("3333-09/12/2026-01")),
        inicio(Tipo::Pedido, 5002),
        inicio(Tipo::Nota, 118004),
    };
    for (const InicioRastreio& i : inicios) {
        SCOPED_TRACE(i.descricao().toStdString());
        const Rastreio r = tracaRastreio(i);
        confereCoerencia(r, montaSecoes(r, QStringLiteral("KORVA")));
    }
}

// The statements read beside the trace on a second session are read on the trace's own when
// the server refuses that session (a login at its limit of sessions): the same graph, the same
// boxes and shipped boxes.
TEST_P(Rastreio_, ASecondSessionRefusedReadsEverythingOnTheFirst) {
    if (GetParam() != TestEngine::Postgres) {
        GTEST_SKIP() << "o banco embutido não tem limite de sessões";
    }
    auto resumo = [](const Rastreio& r) {
        QStringList linhas;
        for (const CaixaRastreio& c : r.caixas) {
            linhas << QStringLiteral("caixa %1 %2 %3 %4 %5").arg(c.lote).arg(c.loteProduto, c.caixa)
                          .arg(c.peso).arg(static_cast<int>(c.situacao()));
        }
        for (const CaixaExpedida& e : r.expedidas) {
            linhas << QStringLiteral("expedida %1 %2 %3 %4").arg(e.pedido).arg(e.lote).arg(e.caixa).arg(e.peso);
        }
        return std::pair(r.grafo.json(), linhas);
    };
    const InicioRastreio i = inicio(Tipo::Rastreabilidade, 0, {}, 0, QStringLiteral("2543-11/12/2026-01"));
    const auto esperado = resumo(tracaRastreio(i));
    ASSERT_FALSE(esperado.second.isEmpty());
    sessao.reset();
    const QString usuario = QStringLiteral("korva_uma_sessao");
    sessao = std::make_unique<SessaoDeTeste>(*db, usuario, QStringLiteral("1"));
    db->exec(QStringList{QStringLiteral("ALTER ROLE %1 CONNECTION LIMIT 1").arg(usuario)});
    EXPECT_THROW(Global_Library->DBXConnection.openSibling(), platform::data::DatabaseError)
        << "o servidor recusa a segunda sessão";
    const auto lido = resumo(tracaRastreio(i));
    db->exec(QStringList{QStringLiteral("ALTER ROLE %1 CONNECTION LIMIT -1").arg(usuario)});
    EXPECT_EQ(lido.first, esperado.first);
    EXPECT_EQ(lido.second, esperado.second);
}

// The same on the demo plant, from a start of each kind found in its own data.
class RastreioDemo_ : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = &testsupport::sharedDatabase(GetParam(), QStringLiteral("demo rastreio"), [](TempDatabase& d) {
            platform::productdb::DemoOptions opcoes;
            opcoes.today = QDate(2026, 12, 15);
            platform::productdb::generateDemoData(d.connection(), opcoes);
        });
        sessao = std::make_unique<SessaoDeTeste>(*db, QStringLiteral("korva"), QStringLiteral("1"));
    }
    void TearDown() override { sessao.reset(); }
    QString valor(const QString& sql) {
        platform::data::Query q(&Global_Library->DBXConnection);
        q.setSql(sql);
        q.open();
        return q.result().value(0, 0).toString();
    }
    TempDatabase* db = nullptr;
    std::unique_ptr<SessaoDeTeste> sessao;
};

TEST_P(RastreioDemo_, TheTraceAgreesWithItselfOnTheDemoPlant) {
    // The busiest batch, an animal that went into it, a code on its boxes, the order with most
    // lots and one of its invoices.
    const QStringList opDia = valor(QStringLiteral(
        "SELECT TO_CHAR(L.ID_TABELA_PCP) || ' ' || TO_CHAR(L.DATA_PRODUCAO, 'DD/MM/YYYY') FROM KORVA_PCP.LOTE_ENTRADA L "
        " WHERE L.ESPECIE_MOVIMENTO = 'PRO' GROUP BY L.ID_TABELA_PCP, L.DATA_PRODUCAO "
        " ORDER BY COUNT(*) DESC, L.ID_TABELA_PCP, L.DATA_PRODUCAO")).split(QLatin1Char(' '));
    ASSERT_EQ(opDia.size(), 2);
    const QDate producao = QDate::fromString(opDia[1], QStringLiteral("dd/MM/yyyy"));
    const QString animal = valor(QStringLiteral(
        "SELECT MIN(NVL(DIA.NUMERO_DIA, R.NUMERO_BRINCO)) FROM KORVA_PEC.PESAGEM_DESOSSA PD "
        "  JOIN KORVA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO "
        "  JOIN KORVA_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = PD.ID_REGISTRO_ABATE "
        "  LEFT JOIN KORVA_PEC.DIA DIA ON DIA.ID_DIA = R.ID_DIA WHERE OP.ID_TABELA_PCP = %1").arg(opDia[0]));
    const QString dataAnimal = valor(QStringLiteral(
        "SELECT TO_CHAR(MIN(R.DATA_ABATE), 'DD/MM/YYYY') FROM KORVA_PEC.REGISTRO_ABATE R "
        "  LEFT JOIN KORVA_PEC.DIA DIA ON DIA.ID_DIA = R.ID_DIA WHERE NVL(DIA.NUMERO_DIA, R.NUMERO_BRINCO) = '%1'").arg(animal));
    const QString codigo = valor(QStringLiteral(
        "SELECT MIN(KORVA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(I.CODIGO_EMPRESA, NVL(LP.SIF, EMP.SIF), NVL(I.DATA_ABATE, L.DATA_PRODUCAO))) "
        "  FROM KORVA_PCP.LOTE_ENTRADA L JOIN KORVA_PCP.ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP "
        "  JOIN KORVA_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = L.ID_TABELA_PCP "
        "  JOIN KORVA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO "
        "  JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = LP.CODIGO_EMPRESA "
        " WHERE I.RASTREABILIDADE IS NULL AND L.ID_TABELA_PCP = %1").arg(opDia[0]));
    const QString pedido = valor(QStringLiteral(
        "SELECT TO_CHAR(P.SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO P "
        "  JOIN KORVA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "  JOIN KORVA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO "
        " GROUP BY P.SEQUENCIAL_PEDIDO ORDER BY COUNT(*) DESC, P.SEQUENCIAL_PEDIDO"));
    const QString numeroPedido = valor(QStringLiteral("SELECT NUMERO_PEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
    const QString empresaPedido = valor(QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
    const QString nota = valor(QStringLiteral("SELECT MIN(NUMERO_NOTA) FROM KORVA_VEN.NOTA_FISCAL WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
    ASSERT_FALSE(animal.isEmpty());
    ASSERT_FALSE(codigo.isEmpty());
    const InicioRastreio inicios[] = {
        inicio(Tipo::Brinco, 0, QDate::fromString(dataAnimal, QStringLiteral("dd/MM/yyyy")), 0, animal),
        inicio(Tipo::LoteProducao, opDia[0].toDouble(), producao),
        inicio(Tipo::Rastreabilidade, 0, {}, 0, codigo),
        inicio(Tipo::Pedido, numeroPedido.toDouble(), {}, empresaPedido.toDouble()),
        inicio(Tipo::Nota, nota.toDouble(), {}, empresaPedido.toDouble()),
    };
    for (const InicioRastreio& i : inicios) {
        SCOPED_TRACE(i.descricao().toStdString());
        const Rastreio r = tracaRastreio(i);
        const SecoesRastreio s = montaSecoes(r, QStringLiteral("KORVA"));
        confereCoerencia(r, s);
        // The demo plant keeps an edge of each kind the trace must handle.
        if (i.tipo == Tipo::LoteProducao) {
            EXPECT_GT(s.figuras.caixasEmEstoque.quantidade, 0) << "um lote em estoque";
            // A product lot partly shipped: boxes of one lot on an order and in stock.
            std::map<QString, std::set<int>> situacoes;
            for (const CaixaRastreio& c : r.caixas) {
                situacoes[c.loteProduto].insert(static_cast<int>(c.situacao()));
            }
            EXPECT_TRUE(std::any_of(situacoes.begin(), situacoes.end(), [](const auto& l) {
                return l.second.count(static_cast<int>(CaixaRastreio::Situacao::Expedida)) > 0 &&
                       l.second.count(static_cast<int>(CaixaRastreio::Situacao::EmEstoque)) > 0;
            })) << "um lote expedido em parte";
        }
        if (i.tipo == Tipo::Brinco) {
            // Its batch mixes it with animals not suspect: a share of the input, not all.
            bool misturado = false;
            for (qsizetype l = 0; l < s.lotesProducao.recordCount(); ++l) {
                const double parte =
                    s.lotesProducao.value(l, s.lotesProducao.requireField(QStringLiteral("PARTE_SUSPEITA"))).toDouble();
                misturado = misturado || (parte > 0 && parte < 100);
            }
            EXPECT_TRUE(misturado) << "um lote de produção com suspeitos e outros animais";
        }
        if (i.tipo == Tipo::Rastreabilidade) {
            // The label's batch took animals of another slaughter day than its code's.
            const QString diaDoCodigo = codigo.mid(5, 10);
            bool outroDia = false;
            for (const NoRastreio* suspeito : r.grafo.doTipo(QStringLiteral("animal"))) {
                outroDia = outroDia || (suspeito->seguido &&
                                        suspeito->atributos.value(QStringLiteral("data_abate")).toString() != diaDoCodigo);
            }
            EXPECT_TRUE(outroDia) << "uma etiqueta cujo lote mistura dois dias de abate";
        }
    }
    // A returned box, from the batch it was made in.
    const QStringList devolvida = valor(QStringLiteral(
        "SELECT TO_CHAR(MIN(L.ID_TABELA_PCP)) || ' ' || TO_CHAR(MIN(L.DATA_PRODUCAO), 'DD/MM/YYYY') FROM KORVA_PCP.LOTE_ENTRADA L "
        " WHERE L.ID_ITEM_LOTE_DEVOLUCAO IS NOT NULL AND L.ID_TABELA_PCP IS NOT NULL "
        "   AND L.ID_TABELA_PCP = (SELECT MIN(D.ID_TABELA_PCP) FROM KORVA_PCP.LOTE_ENTRADA D "
        "                           WHERE D.ID_ITEM_LOTE_DEVOLUCAO IS NOT NULL AND D.ID_TABELA_PCP IS NOT NULL)")).split(QLatin1Char(' '));
    ASSERT_EQ(devolvida.size(), 2);
    const Rastreio r = tracaRastreio(inicio(Tipo::LoteProducao, devolvida[0].toDouble(),
                                            QDate::fromString(devolvida[1], QStringLiteral("dd/MM/yyyy"))));
    const SecoesRastreio s = montaSecoes(r, QStringLiteral("KORVA"));
    confereCoerencia(r, s);
    EXPECT_GT(s.figuras.caixasDevolvidas.quantidade, 0) << "uma caixa devolvida";
}

// The flow picture and the levels' table are the same figures: each box reads what its row
// says; the arrows carry the balance's figures; the whole quarters' arrow is drawn only when
// quarters left whole; the stock's box is the in-stock line. The start box says the code's rule.
TEST_P(Rastreio_, TheFlowPictureTellsWhatTheTableSays) {
    struct Caso {
        InicioRastreio inicio;
        bool inteiros;
    };
    const Caso casos[] = {{inicio(Tipo::LoteProducao, 700, k11), true},
                          {inicio(Tipo::LoteProducao, 710, k11), false},
                          {inicio(Tipo::Rastreabilidade, 0, {}, 0, QStringLiteral("2543-10/12/2026-01")), true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.inicio.descricao().toStdString());
        const Rastreio r = tracaRastreio(caso.inicio);
        SecoesRastreio secoes = montaSecoes(r, QStringLiteral("KORVA"));
        LeiauteRastreio leiaute(&secoes);
        leiaute.preencheResumo();
        const auto texto = [&](const QString& nome) { return leiaute.item(nome).text; };
        const auto linha = [&](const char* nivel) {
            for (int i = 0; i < 13; ++i) {
                if (texto(QStringLiteral("ppNivel%1").arg(i)).startsWith(QString::fromUtf8(nivel))) {
                    return texto(QStringLiteral("ppQuantidade%1").arg(i)) + QStringLiteral(" · ") +
                           texto(QStringLiteral("ppPeso%1").arg(i)) + QStringLiteral(" kg");
                }
            }
            return QStringLiteral("sem a linha ") + QString::fromUtf8(nivel);
        };
        const std::pair<const char*, const char*> caixas[] = {
            {"Suspeitos", "Animais suspeitos"}, {"Quartos", "Quartos"},
            {"LotesProducao", "Lotes de produção"}, {"LotesProduto", "Lotes de produto"},
            {"Pedidos", "Pedidos"}, {"Notas", "Notas fiscais"}, {"Clientes", "Clientes"}};
        for (const auto& [caixa, nivel] : caixas) {
            EXPECT_TRUE(texto(QStringLiteral("ppFluxo%1Valor").arg(QLatin1String(caixa))).startsWith(linha(nivel)))
                << caixa << ": " << texto(QStringLiteral("ppFluxo%1Valor").arg(QLatin1String(caixa))).toStdString()
                << " / " << linha(nivel).toStdString();
        }
        const QString pesoEmEstoque = linha("Em estoque").section(QStringLiteral(" · "), 1);
        EXPECT_TRUE(texto(QStringLiteral("ppFluxoEstoquePeso"))
                        .startsWith(pesoEmEstoque == QLatin1String(" kg") ? QStringLiteral("nada a bloquear")
                                                                         : pesoEmEstoque))
            << texto(QStringLiteral("ppFluxoEstoquePeso")).toStdString();
        // The first arrow carries every quarter of the suspects: the quarters' row.
        EXPECT_TRUE(texto(QStringLiteral("ppSeta0")).startsWith(linha("Quartos").section(QStringLiteral(" · "), 0, 0) +
                                                                QStringLiteral(" quarto(s) · ") +
                                                                linha("Quartos").section(QStringLiteral(" · "), 1)));
        EXPECT_EQ(leiaute.item(QStringLiteral("ppFluxoInteirosTrilho")).visible, caso.inteiros);
        EXPECT_EQ(leiaute.item(QStringLiteral("ppFluxoInteiros")).visible, caso.inteiros);
        platform::report::PageCollector paginas;
        platform::report::generateReport(leiaute.ppRelatorio, paginas);
        const auto& primeira = paginas.pages.front();
        EXPECT_EQ(testsupport::textoQueComeca(primeira, QStringLiteral("1 quarto(s) inteiro(s)")) != nullptr, caso.inteiros);
        if (caso.inicio.tipo == Tipo::Rastreabilidade) {
            EXPECT_NE(testsupport::textoQueComeca(primeira, QStringLiteral("todo quarto e todo lote de produto que levam este código")), nullptr);
        }
        EXPECT_NE(testsupport::textoQueComeca(primeira, QStringLiteral("Feito em ")), nullptr);
        const auto* evidencia = testsupport::textoQueComeca(primeira, QStringLiteral("Feito em "));
        ASSERT_NE(evidencia, nullptr);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Feito em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d por KORVA, do início acima; concluído em \\d+,\\d s$"))
                        .match(evidencia->text).hasMatch())
            << evidencia->text.toStdString();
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
    // The recovered lots' field: read before the trace, refused with what it was.
    tela.edtNumero->setValue(5002);
    tela.edtRecolhidos->setText(QStringLiteral("9602 x"));
    EXPECT_FALSE(chamadaProtegida([&tela] { tela.PreparaRelatorio(); }, &tela));
    EXPECT_TRUE(sessao->mensagens.back().startsWith(QStringLiteral("Lote recolhido inválido: \"x\"")))
        << sessao->mensagens.back().toStdString();
    tela.edtRecolhidos->setText(QStringLiteral("9602"));
    tela.PreparaRelatorio();
    EXPECT_EQ(tela.secoes.recolhimento.value(1, tela.secoes.recolhimento.requireField(QStringLiteral("CAIXAS_EM_ABERTO"))).toDouble(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, Rastreio_, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);
INSTANTIATE_TEST_SUITE_P(Motores, RastreioDemo_, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
