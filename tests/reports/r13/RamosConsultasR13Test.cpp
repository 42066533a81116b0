// The deboned quarters map's queries over a plant of seven weighings, one per road a quarter
// can take into the report, on every engine.
#include "ExecutaConsultasR13.h"
#include "PlantaMinimaR13.h"
#include "QtPrinters.h"
#include "SharedDatabase.h"
#include "platform/data/DatabaseError.h"

#include <gtest/gtest.h>
#include <optional>

using platform::data::DataSet;
using testesr13::FiltrosR13;
using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

TempDatabase& planta(TestEngine engine) {
    return testsupport::sharedDatabase(engine, QStringLiteral("planta minima"),
                                       testesr13::criaPlantaMinima);
}

// Each row as the named columns' texts joined by '|'.
QStringList linhas(const DataSet& dados, const QStringList& colunas) {
    QStringList resultado;
    for (qsizetype r = 0; r < dados.recordCount(); ++r) {
        QStringList celulas;
        for (const QString& coluna : colunas) {
            celulas << dados.value(r, dados.requireField(coluna)).toString();
        }
        resultado << celulas.join(QLatin1Char('|'));
    }
    return resultado;
}

QStringList pesos(const DataSet& dados) {
    return linhas(dados, {QStringLiteral("PESO")});
}

QStringList lista(std::initializer_list<const char*> textos) {
    QStringList resultado;
    for (const char* texto : textos) {
        resultado << QString::fromUtf8(texto);
    }
    return resultado;
}

class RamosConsultasR13 : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = &planta(GetParam());
        testesr13::defineDesclassificacaoBanda(*db, 0);
        db->exec({QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1")});
    }
    TempDatabase* db = nullptr;
};

// Quartered carcasses take their side from the quartering, unquartered ones from the
// weighing; a lot weighed by piece has no carcass and prints once however many quartering
// rows it has; a received lot takes its slaughter data from the traced item and its piece
// type from the product. The other line's weighing never shows.
TEST_P(RamosConsultasR13, EachRoadGivesItsQuarters) {
    const QStringList colunas = lista({"PESO", "DESCRICAO", "REFERENCIA_RASTREABILIDADE", "OP",
                                       "BANDA", "CAMARA", "LOTE", "NUMERO_DIA", "SEQUENCIA_ABATE",
                                       "DESTINO", "CODIGO_SIF", "ID_LOTE_ENTRADA", "ORDEM"});
    FiltrosR13 filtros;
    EXPECT_EQ(linhas(testesr13::abreRelatorio(db->connection(), filtros), colunas),
              lista({
                  "70.125|TRASEIRO|1|101|B|12|9|D-9|33|RUS|4321|5|33",
                  "60|DIANTEIRO|3|101|B|11|8|BR77|6|RUS|1234||6",
                  "50.5|TRASEIRO|1|100|A|11|7|0000123|5|UE-|1234||5",
                  "48.25|TRASEIRO|1|100|B|11|7|0000123|5|UE-V|1234||5",
                  "33|||102|A|11|8|BR77|6|RUS|1234||6",
                  "20|TRASEIRO|1|100|A|||||MI|1234|4|0",
              }));

    filtros.porHorario = true;
    EXPECT_EQ(linhas(testesr13::abreRelatorio(db->connection(), filtros),
                     lista({"PESO", "HORARIO_DESOSSA", "ORDEM"})),
              lista({
                  "70.125|11:00:00|10122026110000",
                  "60|09:00:00|10122026090000",
                  "50.5|08:00:00|10122026080000",
                  "48.25|08:05:00|10122026080500",
                  "33|09:30:00|10122026093000",
                  "20|10:00:00|10122026100000",
              }));
}

TEST_P(RamosConsultasR13, TheHeadingColumnsComeFromTheOrderLineAndCompany) {
    const DataSet dados = testesr13::abreRelatorio(db->connection(), FiltrosR13{});
    ASSERT_GT(dados.recordCount(), 0);
    EXPECT_EQ(linhas(dados, lista({"OP_DESCRICAO", "LINHA_PRODUCAO", "SIF"})).first(),
              QStringLiteral("101 DIANTEIROS - Abate: 30/11/2026|(1) DESOSSA|"
                             "Serviço de Inspeção Federal - 1234 - Chapecó-SC"));
    FiltrosR13 outraLinha;
    outraLinha.linha = 2;
    EXPECT_EQ(linhas(testesr13::abreRelatorio(db->connection(), outraLinha),
                     lista({"PESO", "OP_DESCRICAO", "SIF"})),
              lista({"99|200 OUTRA LINHA - Abate: 01/12/2026|"
                     "Serviço de Inspeção Federal - 555 - Sala 2"}));
}

// A received lot prints whether or not its reception item has a traced item; one without a
// slaughter date comes after the dated ones of its order's day on every engine.
TEST_P(RamosConsultasR13, ReceivedLotsPrintWithoutATracedItemOrASlaughterDate) {
    FiltrosR13 recebidos;
    recebidos.linha = 3;
    EXPECT_EQ(linhas(testesr13::abreRelatorio(db->connection(), recebidos),
                     lista({"PESO", "SEQUENCIA_ABATE", "LOTE", "NUMERO_DIA", "CODIGO_SIF",
                            "DESTINO", "OP_DESCRICAO"})),
              lista({"41|41|10|D-10|4321|UE|300 RECEBIDOS - Abate: 01/12/2026",
                     "42|||||UE|300 RECEBIDOS - Abate: "}));
    EXPECT_EQ(linhas(testesr13::abreLegenda(db->connection(), recebidos),
                     lista({"DESCRICAO_DESTINO", "QUANTIDADE_CLASSIFICACAO", "PESO_CLASSIFICACAO",
                            "QUANTIDADE_TRASEIRO", "PESO_TRASEIRO"})),
              lista({"UE - UNIAO EUROPEIA|2|83|2|83"}));
}

// The lots weighed by piece take the one internal-market destination; a plant with two is
// told so by every engine instead of getting either.
TEST_P(RamosConsultasR13, TwoInternalMarketDestinationsAreRefused) {
    db->exec({QStringLiteral("INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, "
                             "DESCRICAO, TIPO_DESTINO, MERCADO_INTERNO) "
                             "VALUES (5, 'MI2', 'MERCADO INTERNO 2', 'P', 1)")});
    QString erro;
    try {
        testesr13::abreRelatorio(db->connection(), FiltrosR13{});
    } catch (const platform::data::DatabaseError& e) {
        erro = e.message();
    }
    db->exec({QStringLiteral("DELETE FROM KORVA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = 5")});
    EXPECT_TRUE(erro.contains(QLatin1String("more than one row"))) << erro.toStdString();
    EXPECT_EQ(pesos(testesr13::abreRelatorio(db->connection(), FiltrosR13{})).size(), 6)
        << "one destination again";
}

struct CasoFiltro {
    const char* nome;
    int desclassificacaoBanda;
    void (*ajusta)(FiltrosR13&);
    std::vector<int> ordensDaLista; // key list 1, when the order filter is on
    QStringList pesosEsperados;
    QStringList legendaEsperada = {}; // habilitation | pieces | weight
};

// Each filter, alone: the quarters of the list, and the legend's totals under the same filter
// (the lots weighed by piece have no habilitation total).
TEST_P(RamosConsultasR13, FiltersKeepTheirQuarters) {
    const CasoFiltro casos[] = {
        {"hindquarters: received type 4 counts as one, no piece type never",
         0,
         [](FiltrosR13& f) { f.referencia = 1; },
         {},
         lista({"70.125", "50.5", "48.25", "20"}),
         lista({"RUS - RUSSIA|1|70.125", "UE - UNIAO EUROPEIA|2|98.75"})},
        {"forequarters",
         0,
         [](FiltrosR13& f) { f.referencia = 3; },
         {},
         lista({"60"}),
         lista({"RUS - RUSSIA|1|60"})},
        {"Russia, by reception and by slaughter lot",
         0,
         [](FiltrosR13& f) { f.habilitacao = testesr13::HabilitacaoRussia; },
         {},
         lista({"70.125", "60", "33"}),
         lista({"RUS - RUSSIA|1|60", "RUS - RUSSIA|1|70.125"})},
        {"internal market, the lots weighed by piece",
         0,
         [](FiltrosR13& f) { f.habilitacao = testesr13::HabilitacaoMercadoInterno; },
         {},
         lista({"20"})},
        {"no sequestration, sides together: only the received lot leaves",
         0,
         [](FiltrosR13& f) { f.sequestro = false; },
         {},
         lista({"60", "50.5", "48.25", "33", "20"}),
         lista({"RUS - RUSSIA|1|60", "UE - UNIAO EUROPEIA|2|98.75"})},
        {"no sequestration, sides apart: carcass 1's side B leaves too",
         1,
         [](FiltrosR13& f) { f.sequestro = false; },
         {},
         lista({"60", "50.5", "33", "20"}),
         lista({"RUS - RUSSIA|1|60", "UE - UNIAO EUROPEIA|1|50.5"})},
        {"slaughtered on 01/12",
         0,
         [](FiltrosR13& f) {
             f.filtrarAbate = true;
             f.abateDe = f.abateAte = QDate(2026, 12, 1);
         },
         {},
         lista({"60", "50.5", "48.25", "33"}),
         lista({"RUS - RUSSIA|1|60", "UE - UNIAO EUROPEIA|2|98.75"})},
        {"deboned from 08:00:00 to 09:00:00, both ends included",
         0,
         [](FiltrosR13& f) {
             f.filtrarDesossa = true;
             f.desossaDe = QDateTime(QDate(2026, 12, 10), QTime(8, 0));
             f.desossaAte = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
         },
         {},
         lista({"60", "50.5", "48.25"}),
         lista({"RUS - RUSSIA|1|60", "UE - UNIAO EUROPEIA|2|98.75"})},
        {"key list 1 with order 101",
         0,
         [](FiltrosR13& f) { f.filtrarOP = true; },
         {101},
         lista({"70.125", "60"}),
         lista({"RUS - RUSSIA|1|60", "RUS - RUSSIA|1|70.125"})},
        {"key list 1 empty", 0, [](FiltrosR13& f) { f.filtrarOP = true; }, {}, QStringList()},
    };
    for (const CasoFiltro& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testesr13::defineDesclassificacaoBanda(*db, caso.desclassificacaoBanda);
        db->exec({QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1")});
        for (int ordem : caso.ordensDaLista) {
            db->exec({QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, %1)")
                          .arg(ordem)});
        }
        FiltrosR13 filtros;
        caso.ajusta(filtros);
        EXPECT_EQ(pesos(testesr13::abreRelatorio(db->connection(), filtros)), caso.pesosEsperados);
        EXPECT_EQ(
            linhas(testesr13::abreLegenda(db->connection(), filtros),
                   lista({"DESCRICAO_DESTINO", "QUANTIDADE_CLASSIFICACAO", "PESO_CLASSIFICACAO"})),
            caso.legendaEsperada);
    }
}

// Under band declassification side B takes the carcass's B habilitation and B address, and
// the markets of its own side; without it (or without a parameter row) both sides take side
// A's and the markets both sides share. A carcass without B columns falls back to its own.
TEST_P(RamosConsultasR13, BandDeclassificationTakesTheBSidesColumns) {
    struct Caso {
        const char* nome;
        std::optional<int> desclassificacao;
        QStringList esperadas;
    };
    // The carcasses' rows, in the report's order.
    const Caso casos[] = {
        {"sides apart", 1, lista({"60|RUS|11|", "50.5|UE-|11|UE, BR", "48.25|CHI-V|12|CL, BR"})},
        {"sides together", 0, lista({"60|RUS|11|", "50.5|UE-|11|BR", "48.25|UE-V|11|BR"})},
        {"no parameter row", std::nullopt,
         lista({"60|RUS|11|", "50.5|UE-|11|BR", "48.25|UE-V|11|BR"})},
    };
    const QStringList pesosDasCarcacas = lista({"60", "50.5", "48.25"});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testesr13::defineDesclassificacaoBanda(*db, caso.desclassificacao);
        QStringList carcacas;
        for (const QString& linha : linhas(testesr13::abreRelatorio(db->connection(), FiltrosR13{}),
                                           lista({"PESO", "DESTINO", "CAMARA", "STATUS"}))) {
            if (pesosDasCarcacas.contains(linha.section(QLatin1Char('|'), 0, 0))) {
                carcacas << linha;
            }
        }
        EXPECT_EQ(carcacas, caso.esperadas);
    }
}

// The legend counts and weighs each habilitation within each road (the lots weighed by piece
// have none); roads that give one habilitation different totals print it once per total.
TEST_P(RamosConsultasR13, TheLegendTotalsEachHabilitationPerRoad) {
    struct Caso {
        const char* nome;
        std::optional<int> desclassificacao;
        bool sequestro;
        qint64 referencia;
        QStringList esperadas;
    };
    // habilitation | pieces | weight | hind, fore, PA pieces | hind, fore, PA weight
    const Caso casos[] = {
        {"sides together", 0, true, 0,
         lista({"RUS - RUSSIA|1|60|0|1|0|0|60|0", "RUS - RUSSIA|1|70.125|1|0|0|70.125|0|0",
                "UE - UNIAO EUROPEIA|2|98.75|2|0|0|98.75|0|0"})},
        {"sides together, no sequestration", 0, false, 0,
         lista({"RUS - RUSSIA|1|60|0|1|0|0|60|0", "UE - UNIAO EUROPEIA|2|98.75|2|0|0|98.75|0|0"})},
        {"sides apart", 1, true, 0,
         lista({"CHI - CHILE|1|48.25|1|0|0|48.25|0|0", "RUS - RUSSIA|1|60|0|1|0|0|60|0",
                "RUS - RUSSIA|1|70.125|1|0|0|70.125|0|0",
                "UE - UNIAO EUROPEIA|1|50.5|1|0|0|50.5|0|0"})},
        {"sides apart, no sequestration", 1, false, 0,
         lista({"RUS - RUSSIA|1|60|0|1|0|0|60|0", "UE - UNIAO EUROPEIA|1|50.5|1|0|0|50.5|0|0"})},
        {"no parameter row: no carcasses", std::nullopt, true, 0,
         lista({"RUS - RUSSIA|1|70.125|1|0|0|70.125|0|0"})},
        {"forequarters", 0, true, 3, lista({"RUS - RUSSIA|1|60|0|1|0|0|60|0"})},
    };
    const QStringList colunas =
        lista({"DESCRICAO_DESTINO", "QUANTIDADE_CLASSIFICACAO", "PESO_CLASSIFICACAO",
               "QUANTIDADE_TRASEIRO", "QUANTIDADE_DIANTEIRO", "QUANTIDADE_PA", "PESO_TRASEIRO",
               "PESO_DIANTEIRO", "PESO_PA"});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testesr13::defineDesclassificacaoBanda(*db, caso.desclassificacao);
        FiltrosR13 filtros;
        filtros.sequestro = caso.sequestro;
        filtros.referencia = caso.referencia;
        EXPECT_EQ(linhas(testesr13::abreLegenda(db->connection(), filtros), colunas),
                  caso.esperadas);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RamosConsultasR13, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
