// The production synthesis's queries over a small plant whose orders each take one road of
// the report, with the exact rows expected, on every engine.
#include "ConsultasR20.h"

#include "EntradasDasOrdens.h"
#include "FiltrosR20.h"
#include "PlantaMinimaR20.h"
#include "QtPrinters.h"
#include "SharedDatabase.h"
#include "platform/data/Query.h"

#include <gtest/gtest.h>
#include <memory>

using platform::data::DataSet;
using platform::data::Query;
using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

TempDatabase& planta(TestEngine engine) {
    return testsupport::sharedDatabase(engine, QStringLiteral("planta minima r20"),
                                       testesr20::criaPlantaMinima);
}

QStringList lista(std::initializer_list<const char*> textos) {
    QStringList resultado;
    for (const char* texto : textos) {
        resultado << QString::fromUtf8(texto);
    }
    return resultado;
}

// Each row as the named columns' texts joined by '|'; dates as DD/MM/YYYY.
QStringList linhas(const DataSet& dados, const QStringList& colunas) {
    QStringList resultado;
    for (qsizetype r = 0; r < dados.recordCount(); ++r) {
        QStringList celulas;
        for (const QString& coluna : colunas) {
            const auto& valor = dados.value(r, dados.requireField(coluna));
            celulas << (valor.kind() == platform::data::ValueKind::DateTime
                            ? valor.dateValue().toString(QStringLiteral("dd/MM/yyyy"))
                            : valor.toString());
        }
        resultado << celulas.join(QLatin1Char('|'));
    }
    return resultado;
}

// The key lists a run writes: orders, piece types, destinations, orders without output.
struct Listas {
    QList<int> ordens{100, 101, 200};
    QList<int> tipos{1, 2, 3};
    QStringList destinos;
    QList<int> semSaida{102};
};

class RamosConsultasR20 : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = &planta(GetParam());
        filtros.producaoDe = testesr20::kDia;
        filtros.producaoAte = testesr20::kDia;
        filtros.abateDe = testesr20::kDia.addDays(-1);
        filtros.abateAte = testesr20::kDia.addDays(-1);
        escreve(Listas{});
    }

    void escreve(const Listas& l) {
        QStringList sql{
            QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (1, 2, 3, 4)")};
        auto numeros = [&sql](int chave, const QList<int>& valores) {
            for (int v : valores) {
                sql << QStringLiteral(
                           "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (%1, %2)")
                           .arg(chave)
                           .arg(v);
            }
        };
        numeros(1, l.ordens);
        numeros(2, l.tipos);
        for (const QString& d : l.destinos) {
            sql << QStringLiteral(
                       "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (3, '%1')")
                       .arg(d);
        }
        numeros(4, l.semSaida);
        db->exec(sql);
    }

    DataSet relatorio() {
        Query q(&db->connection());
        q.setSql(QString::fromUtf8(ConsultasR20::Q_Relatorio));
        defineParametrosRelatorio(q.params(), filtros);
        q.open();
        return q.takeResult();
    }
    // The inputs of one order, read alone: the list the query text names.
    DataSet entradas(const char* texto, double op, const QDate& producao = testesr20::kDia) {
        EntradasDasOrdens::Listas listas = leituraDasEntradas().daOrdem(filtros, {op, producao});
        return texto == ConsultasR20::Q_RelEntradas ? listas.entradas : listas.porHabilitacao;
    }
    // Both input lists of a run, on queries of their own.
    struct LeituraDasEntradas {
        explicit LeituraDasEntradas(platform::data::Connection* conexao)
            : entradas(conexao)
            , porHabilitacao(conexao) {
            entradas.setSql(QString::fromUtf8(ConsultasR20::Q_RelEntradas));
            porHabilitacao.setSql(QString::fromUtf8(ConsultasR20::Q_RelEntrTotalPorHabilit));
        }
        Query entradas;
        Query porHabilitacao;
        EntradasDasOrdens lidas{entradas, porHabilitacao};
    };
    EntradasDasOrdens& leituraDasEntradas() {
        m_leitura = std::make_unique<LeituraDasEntradas>(&db->connection());
        return m_leitura->lidas;
    }
    DataSet semSaida() {
        Query q(&db->connection());
        q.setSql(QString::fromUtf8(ConsultasR20::Q_EntradasSemSaidas));
        defineParametrosSemSaida(q.params(), filtros);
        q.open();
        return q.takeResult();
    }

    TempDatabase* db = nullptr;
    FiltrosR20 filtros;

private:
    std::unique_ptr<LeituraDasEntradas> m_leitura;
};

const QStringList kProducao =
    lista({"OP", "DATA_PRODUCAO", "CODIGO_PRODUTO", "CONSERVACAO", "HABILITACAO", "DESTINO",
           "QUANTIDADE", "VOLUME", "PESO", "MEDIA_PECAS"});

// Production of the orders in key list 1 grouped by date, product, habilitation and destination,
// lowest priority first; products without conservation or group, returns and the slaughter
// line's order never show; the order without output gets one zero row per item. The average
// of pieces divides exactly (18 / 14 is 1,29, not 1,00) and overflows Oracle's "fm90.90" past
// 99,99.
TEST_P(RamosConsultasR20, ProductionRowsOfEachBranch) {
    EXPECT_EQ(linhas(relatorio(), kProducao),
              lista({
                  "100|10/12/2026|502|RESFRIADO|MI|MERCADO INTERNO|2|1|250|######",
                  "100|10/12/2026|501|RESFRIADO|UNIAO EUROPEIA|ALEMANHA|14|2|18|1,29",
                  "101|10/12/2026|502|RESFRIADO|CHILE|MERCADO INTERNO|3|1|30|10,00",
                  "102|10/12/2026|501|-|MI|MERCADO INTERNO|0|0|0|0,00",
                  "200|10/12/2026|501|RESFRIADO|MI|MERCADO INTERNO|4|1|40|10,00",
              }));
}

// The average of pieces at the edges of "fm90.90": two whole digits print, an average that
// rounds to 100 or more does not fit and prints "######" (order 101's 3 pieces, by weight).
TEST_P(RamosConsultasR20, TheAverageOfPiecesPrintsUpToTwoWholeDigits) {
    struct Caso {
        const char* peso;
        const char* media;
    };
    const Caso casos[] = {
        {"1.5", "0,50"}, {"299.97", "99,99"}, {"300", "######"}, {"300.03", "######"}};
    struct Restaura {
        TempDatabase* db;
        ~Restaura() {
            db->exec({"UPDATE KORVA_PCP.LOTE_ENTRADA SET PESO = 30 WHERE ID_LOTE_ENTRADA = 7"});
        }
    } restaura{db};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.peso);
        db->exec({QStringLiteral("UPDATE KORVA_PCP.LOTE_ENTRADA SET PESO = %1 "
                                 "WHERE ID_LOTE_ENTRADA = 7")
                      .arg(QString::fromLatin1(c.peso))});
        QStringList medias;
        for (const QString& linha : linhas(relatorio(), lista({"OP", "MEDIA_PECAS"}))) {
            if (linha.startsWith(QLatin1String("101|"))) {
                medias << linha.mid(4);
            }
        }
        EXPECT_EQ(medias, QStringList{QString::fromLatin1(c.media)});
    }
}

// A stored traceability code is brought to the printable form, the others are made from the
// line's SIF (else the company's) and the item's slaughter date.
TEST_P(RamosConsultasR20, HeaderColumnsAndTraceabilityCodes) {
    EXPECT_EQ(linhas(relatorio(), lista({"OP", "CODIGO_PRODUTO", "SIF", "CODIGO_RASTREABILIDADE",
                                         "PROCESSO", "TIPO_PROCESSO"})),
              lista({
                  "100|502|Serviço de Inspeção Federal - SIF 1234 - Chapecó-SC|1234-08/12/2026-01|"
                  "Rastreabilidade - Síntese de Produção (Desossa)|D",
                  "100|501|Serviço de Inspeção Federal - SIF 1234 - Chapecó-SC|1234-09/12/2026-01|"
                  "Rastreabilidade - Síntese de Produção (Desossa)|D",
                  "101|502|Serviço de Inspeção Federal - SIF 1234 - Chapecó-SC|1234-08/12/2026-01|"
                  "Rastreabilidade - Síntese de Produção (Desossa)|D",
                  "102|501|Serviço de Inspeção Federal - SIF 1234 - Chapecó-SC|1234-09/12/2026-01|"
                  "Rastreabilidade - Síntese de Produção (Desossa)|",
                  "200|501|Serviço de Inspeção Federal - SIF 555 - Sala 2|0555-09/12/2026-01|"
                  "Rastreabilidade - Síntese de Produção (Desossa)|D",
              }));
}

// Without the production-date filter an order with lots on two dates gives a row per date.
TEST_P(RamosConsultasR20, AnOrderOnTwoProductionDatesGivesARowPerDate) {
    filtros.filtrarProducao = false;
    escreve(Listas{{100}, {1, 2, 3}, {}, {}});
    EXPECT_EQ(linhas(relatorio(), lista({"OP", "DATA_PRODUCAO", "CODIGO_PRODUTO", "PESO"})),
              lista({"100|10/12/2026|502|250", "100|10/12/2026|501|18", "100|11/12/2026|502|5.5"}));
}

struct CasoFiltro {
    const char* nome;
    Listas listas;
    double produto;
    double linha;
    QStringList esperado; // OP|CODIGO_PRODUTO
};

// Piece types, destinations, product and line narrow the production; the order without output
// keeps its zero row whatever they say.
TEST_P(RamosConsultasR20, FiltersNarrowTheProductionButNotTheOrderWithoutOutput) {
    const CasoFiltro casos[] = {
        // The piece type is the produced product's family's, not the order's.
        {"dianteiro", {{100, 101, 200}, {3}, {}, {102}}, 0, 0, lista({"102|501"})},
        {"traseiro",
         {{100, 101, 200}, {1}, {}, {102}},
         0,
         0,
         lista({"100|502", "100|501", "101|502", "102|501", "200|501"})},
        // No type checked: the list is empty, the switch off, every type reported.
        {"nenhum tipo",
         {{100, 101, 200}, {}, {}, {102}},
         0,
         0,
         lista({"100|502", "100|501", "101|502", "102|501", "200|501"})},
        {"destino MI",
         {{100, 101, 200}, {1, 2, 3}, lista({"MI"}), {102}},
         0,
         0,
         lista({"100|502", "102|501", "200|501"})},
        {"destino UE",
         {{100, 101, 200}, {1, 2, 3}, lista({"UE"}), {102}},
         0,
         0,
         lista({"100|501", "102|501"})},
        {"produto 502",
         {{100, 101, 200}, {1, 2, 3}, {}, {102}},
         502,
         0,
         lista({"100|502", "101|502", "102|501"})},
        {"linha 2", {{100, 101, 200}, {1, 2, 3}, {}, {102}}, 0, 2, lista({"102|501", "200|501"})},
    };
    for (const CasoFiltro& caso : casos) {
        SCOPED_TRACE(caso.nome);
        escreve(caso.listas);
        filtros.filtrarTipoPeca = !caso.listas.tipos.isEmpty();
        filtros.filtrarDestino = !caso.listas.destinos.isEmpty();
        filtros.produto = caso.produto;
        filtros.linha = caso.linha;
        EXPECT_EQ(linhas(relatorio(), lista({"OP", "CODIGO_PRODUTO"})), caso.esperado);
    }
}

const QStringList kEntradas =
    lista({"DESCRICAO", "OP", "RASTREABILIDADE", "DATA_ABATE", "DATA_PRODUCAO",
           "CERTIFICADO_SANITARIO", "TOTAL", "PESO", "SIF"});

// The inputs of a qualifying order: a quartered quarter under its piece type, one without
// quartering under its product; the order without output lists its inputs under their product,
// whatever the grouping flag; with the flag set, a qualifying order lists nothing here.
TEST_P(RamosConsultasR20, InputsOfOneOrder) {
    EXPECT_EQ(linhas(entradas(ConsultasR20::Q_RelEntradas, 100), kEntradas),
              lista({"1001 - TRASEIRO INTEIRO|100|1234-09/12/2026-01|09/12/2026|10/12/2026|CSN "
                     "1|1|90|1234",
                     "TRASEIRO|100|1234-09/12/2026-01|09/12/2026|10/12/2026|CSN 1|1|100.5|1234"}));
    EXPECT_EQ(linhas(entradas(ConsultasR20::Q_RelEntradas, 102), kEntradas),
              lista({"1001 - TRASEIRO INTEIRO|102|1234-09/12/2026-01|09/12/2026|10/12/2026||1|80|"
                     "1234"}));
    // An order qualifies only by lots of the given production date.
    EXPECT_TRUE(entradas(ConsultasR20::Q_RelEntradas, 100, QDate(2026, 12, 12)).isEmpty());

    filtros.agruparHabilitacao = true;
    EXPECT_TRUE(entradas(ConsultasR20::Q_RelEntradas, 100).isEmpty());
    EXPECT_EQ(linhas(entradas(ConsultasR20::Q_RelEntradas, 102), lista({"DESCRICAO", "PESO"})),
              lista({"1001 - TRASEIRO INTEIRO|80"}));
}

const QStringList kPorHabilitacao =
    lista({"DESCRICAO", "HABILITACAO", "RASTREABILIDADE", "DATA_ABATE", "TOTAL", "PESO", "SIF"});

// By habilitation: a carcass without final habilitation takes its slaughter lot's and, out of
// a matured chamber on side A, reads "MATURADO"; one with a final habilitation takes it; a
// carcass whose only chamber item is side B is left out; the order without output lists its
// inputs under the slaughter lot's habilitation whatever the flag.
TEST_P(RamosConsultasR20, InputsByPieceTypeAndHabilitation) {
    filtros.agruparHabilitacao = true;
    EXPECT_EQ(linhas(entradas(ConsultasR20::Q_RelEntrTotalPorHabilit, 100), kPorHabilitacao),
              lista({"TRASEIRO|CHI|1234-09/12/2026-01|09/12/2026|1|90|1234",
                     "TRASEIRO MATURADO|UE|1234-09/12/2026-01|09/12/2026|1|100.5|1234"}));
    EXPECT_TRUE(entradas(ConsultasR20::Q_RelEntrTotalPorHabilit, 101).isEmpty());
    EXPECT_EQ(linhas(entradas(ConsultasR20::Q_RelEntrTotalPorHabilit, 102), kPorHabilitacao),
              lista({"TRASEIRO|UE|1234-09/12/2026-01|09/12/2026|1|80|1234"}));

    filtros.agruparHabilitacao = false;
    EXPECT_TRUE(entradas(ConsultasR20::Q_RelEntrTotalPorHabilit, 100).isEmpty());
    EXPECT_EQ(
        linhas(entradas(ConsultasR20::Q_RelEntrTotalPorHabilit, 102), lista({"DESCRICAO", "PESO"})),
        lista({"TRASEIRO|80"}));
}

// Every column of every row with its kind, and the columns' names. A number is a number: the
// embedded engine stores a sum of whole weights as an integer, and the same sum read beside
// a fractional one as a decimal; both print alike.
QStringList tudo(const DataSet& dados) {
    QStringList resultado;
    for (const platform::data::Field& campo : dados.fields()) {
        resultado << campo.name;
    }
    for (qsizetype r = 0; r < dados.recordCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < dados.fieldCount(); ++c) {
            const platform::data::Value& valor = dados.value(r, c);
            celulas << QStringLiteral("%1:%2")
                           .arg(valor.isNumeric() ? QStringLiteral("número")
                                                  : QString::number(static_cast<int>(valor.kind())))
                           .arg(valor.toString());
        }
        resultado << celulas.join(QLatin1Char('|'));
    }
    return resultado;
}

// A run reads the inputs of all its orders at once; each order's lists are what reading it
// alone gives, row for row and column for column: an order on a date it did not produce, the
// order without output on any date, an empty report's order, each grouping.
TEST_P(RamosConsultasR20, EveryOrderReadAtOnceListsWhatItListsAlone) {
    const std::vector<OrdemDaEntrada> ordens{
        {100, testesr20::kDia}, {101, testesr20::kDia}, {102, testesr20::kDia},
        {200, testesr20::kDia}, {100, testesr20::kDia.addDays(2)}, {102, QDate()},
        OrdemDaEntrada{}};
    for (const bool agrupar : {false, true}) {
        filtros.agruparHabilitacao = agrupar;
        LeituraDasEntradas todas(&db->connection());
        todas.lidas.le(filtros, ordens);
        int linhasLidas = 0;
        for (const OrdemDaEntrada& ordem : ordens) {
            const EntradasDasOrdens::Listas juntas = todas.lidas.daOrdem(filtros, ordem);
            LeituraDasEntradas sozinha(&db->connection());
            const EntradasDasOrdens::Listas so = sozinha.lidas.daOrdem(filtros, ordem);
            const QString qual = QStringLiteral("op %1 de %2, agrupar=%3")
                                     .arg(ordem.op)
                                     .arg(ordem.producao.toString(Qt::ISODate))
                                     .arg(agrupar);
            EXPECT_EQ(tudo(juntas.entradas), tudo(so.entradas)) << qual.toStdString();
            EXPECT_EQ(tudo(juntas.porHabilitacao), tudo(so.porHabilitacao)) << qual.toStdString();
            linhasLidas += static_cast<int>(juntas.entradas.recordCount() +
                                            juntas.porHabilitacao.recordCount());
        }
        EXPECT_GT(linhasLidas, 0) << "agrupar=" << agrupar;
    }
}

// A read that fails between the two lists leaves no order counted as read: an order of the
// read before is read again, never paired with the lists of the read that failed. The second
// list's query fails once (its table renamed in the test's own copy of the text).
TEST_P(RamosConsultasR20, AReadThatFailsBetweenTheListsLeavesNoOrderRead) {
    const OrdemDaEntrada anterior{100, testesr20::kDia};
    const OrdemDaEntrada outra{200, testesr20::kDia};
    for (const bool agrupar : {false, true}) {
        filtros.agruparHabilitacao = agrupar;
        LeituraDasEntradas leitura(&db->connection());
        leitura.lidas.le(filtros, {anterior, {101, testesr20::kDia}});
        const QString texto = leitura.porHabilitacao.text();
        ASSERT_TRUE(texto.contains(QStringLiteral("KORVA_PCP.LOTE_ENTRADA")));
        leitura.porHabilitacao.setSql(
            QString(texto).replace(QStringLiteral("KORVA_PCP.LOTE_ENTRADA"),
                                   QStringLiteral("KORVA_PCP.LOTE_QUE_NAO_HA")));
        EXPECT_THROW(leitura.lidas.le(filtros, {outra}), std::exception);
        leitura.porHabilitacao.setSql(texto);

        const EntradasDasOrdens::Listas depois = leitura.lidas.daOrdem(filtros, anterior);
        LeituraDasEntradas sozinha(&db->connection());
        const EntradasDasOrdens::Listas so = sozinha.lidas.daOrdem(filtros, anterior);
        EXPECT_GT(so.entradas.recordCount() + so.porHabilitacao.recordCount(), 0);
        EXPECT_EQ(tudo(depois.entradas), tudo(so.entradas)) << "agrupar=" << agrupar;
        EXPECT_EQ(tudo(depois.porHabilitacao), tudo(so.porHabilitacao)) << "agrupar=" << agrupar;
        // And the order of the failed read, asked now, is read whole.
        const EntradasDasOrdens::Listas daOutra = leitura.lidas.daOrdem(filtros, outra);
        LeituraDasEntradas outraSozinha(&db->connection());
        const EntradasDasOrdens::Listas outraSo = outraSozinha.lidas.daOrdem(filtros, outra);
        EXPECT_EQ(tudo(daOutra.entradas), tudo(outraSo.entradas));
        EXPECT_EQ(tudo(daOutra.porHabilitacao), tudo(outraSo.porHabilitacao));
    }
}

// Where the company keeps the sides apart, a quarter of no side takes side B's habilitation.
TEST_P(RamosConsultasR20, SidesApartTakeSideBsHabilitation) {
    filtros.agruparHabilitacao = true;
    db->exec({QStringLiteral("UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_DESCLASSIFICACAO_BANDA = 1 "
                             "WHERE CODIGO_EMPRESA = 1")});
    const DataSet dados = entradas(ConsultasR20::Q_RelEntrTotalPorHabilit, 100);
    db->exec({QStringLiteral("UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_DESCLASSIFICACAO_BANDA = 0 "
                             "WHERE CODIGO_EMPRESA = 1")});
    EXPECT_EQ(linhas(dados, lista({"DESCRICAO", "HABILITACAO", "PESO"})),
              lista({"TRASEIRO|UE|90", "TRASEIRO MATURADO|UE|100.5"}));
}

// The inputs of an order join the received traced items as a whole set; the embedded engine
// builds that set once per order, so it must come from the received lots alone, never from a
// pass over every lot (a month of the report ran 440 such passes).
TEST_P(RamosConsultasR20, InputsReadOnlyTheReceivedLots) {
    if (GetParam() != TestEngine::Sqlite) {
        GTEST_SKIP() << "o plano verificado aqui é o do SQLite";
    }
    for (const bool agrupar : {false, true}) {
        filtros.agruparHabilitacao = agrupar;
        for (const char* texto :
             {ConsultasR20::Q_RelEntradas, ConsultasR20::Q_RelEntrTotalPorHabilit}) {
            Query q(&db->connection());
            q.setSql(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(texto));
            defineParametrosEntradas(q.params(), filtros);
            q.open();
            const DataSet& plano = q.result();
            const qsizetype detalhe = plano.requireField(QStringLiteral("detail"));
            bool leuLotesRecebidos = false;
            for (qsizetype r = 0; r < plano.recordCount(); ++r) {
                const QString passo = plano.value(r, detalhe).toString();
                if (passo.startsWith(QLatin1String("SCAN LE2"))) {
                    EXPECT_EQ(passo,
                              QStringLiteral(
                                  "SCAN LE2 USING COVERING INDEX IX_LOTE_ENTRADA_ITEM_RECEPCAO"))
                        << "agrupar=" << agrupar;
                    leuLotesRecebidos = true;
                }
            }
            EXPECT_TRUE(leuLotesRecebidos) << "agrupar=" << agrupar;
        }
    }
}

// Orders whose runs weighed quarters in the period and that have no production lot at all.
TEST_P(RamosConsultasR20, OrdersWithoutOutput) {
    EXPECT_EQ(linhas(semSaida(), lista({"OP"})), lista({"102"}));
    filtros.producaoDe = QDate(2026, 12, 1);
    EXPECT_EQ(linhas(semSaida(), lista({"OP"})).size(), 2);
    filtros.linha = 2;
    EXPECT_EQ(linhas(semSaida(), lista({"OP"})), lista({"103"}));
    filtros.produto = 502;
    EXPECT_TRUE(semSaida().isEmpty());
}

TEST_P(RamosConsultasR20, LineListStartsWithEveryLine) {
    Query q(&db->connection());
    q.setSql(QString::fromUtf8(ConsultasR20::Q_LinhaProducao));
    q.open();
    EXPECT_EQ(linhas(q.result(), lista({"ID_LINHA_PRODUCAO", "DESCRICAO"})).first(),
              QStringLiteral("0|<Todas>"));
}

INSTANTIATE_TEST_SUITE_P(Motores, RamosConsultasR20, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
