// The quarters shipping map's queries over a small plant whose shipped lots each go one road
// into the report, on every engine: the branches, the weight choice, the filters, DISTINCT
// and the legend.
#include "ConsultasR14.h"

#include "FiltrosR14.h"
#include "PlantaMinimaR14.h"
#include "QtPrinters.h"
#include "SharedDatabase.h"
#include "platform/data/DatabaseError.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using platform::data::DataSet;
using platform::data::Query;
using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

TempDatabase& planta(TestEngine engine) {
    return testsupport::sharedDatabase(engine, QStringLiteral("planta minima r14"),
                                       testesr14::criaPlantaMinima);
}

// The filters of a run with both periods off, so that only what a case sets narrows it.
FiltrosR14 semPeriodos() {
    FiltrosR14 f;
    f.linha = 1;
    f.filtrarAbate = false;
    f.filtrarCarregamento = false;
    return f;
}

DataSet relatorio(platform::data::Connection& conexao, const FiltrosR14& f) {
    Query q(&conexao);
    preparaConsultaRelatorio(q, QString::fromUtf8(ConsultasR14::Q_Relatorio), f);
    q.open();
    return q.takeResult();
}

DataSet legenda(platform::data::Connection& conexao, const FiltrosR14& f) {
    Query q(&conexao);
    preparaConsultaLegenda(q, QString::fromUtf8(ConsultasR14::Q_Legenda), f);
    q.open();
    return q.takeResult();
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

QStringList lista(std::initializer_list<const char*> textos) {
    QStringList resultado;
    for (const char* texto : textos) {
        resultado << QString::fromUtf8(texto);
    }
    return resultado;
}

const QString kSemGrupo =
    QStringLiteral("Sem Grupo de Família (Traseiro, Dianteiro e Ponta de Agulha)");

class ConsultasR14 : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = &planta(GetParam());
    }
    TempDatabase* db = nullptr;
};

TEST_P(ConsultasR14, TheColumnsComeInTheListedOrder) {
    const DataSet dados = relatorio(db->connection(), semPeriodos());
    QStringList nomes;
    for (const auto& campo : dados.fields()) {
        nomes << campo.name.toUpper();
    }
    EXPECT_EQ(nomes, lista({"NUMERO_PEDIDO",
                            "SEQUENCIAL_PEDIDO",
                            "NOTA_SAIDA",
                            "GRUPO",
                            "DATA_SAIDA",
                            "CODIGO_CLIENTE",
                            "CLIENTE",
                            "CAMARA",
                            "DESCRICAO_CAMARA",
                            "CODIGO_CAMARA",
                            "CODIGO_PRODUTO",
                            "DESCRICAO_PRODUTO",
                            "LOTE",
                            "SEQUENCIA_ABATE",
                            "SEQUENCIA",
                            "NUMERO_DIA",
                            "CLASSE",
                            "PESO",
                            "ID_LOTE_ENTRADA",
                            "HABILITACAO",
                            "ID_LINHA_PRODUCAO",
                            "USUARIO",
                            "SIF",
                            "LINHA_PRODUCAO",
                            "TOTAL_ABATIDO",
                            "P_DATA_ABATE",
                            "RASTREABILIDADE",
                            "RESULTADO_CLASSIFICACAO",
                            "CODIGO_SIF",
                            "STATUS",
                            "HORARIO_EXPEDICAO",
                            "ORDEM",
                            "CRONOLOGIA",
                            "QUALIDADE",
                            "DATA_ABATE"}));
}

// Side A and side B of own quarters by branches 1 and 2, a received quarter by branch 3 with
// its receipt item's SIF; an animal without a day record by its ear tag; a family of piece type 0
// under its own group; a quarter without an age class and a product without a family never listed;
// an order with only a cancelled invoice has no invoice text.
TEST_P(ConsultasR14, EachBranchListsItsQuarters) {
    const QStringList colunas =
        lista({"GRUPO", "NUMERO_PEDIDO", "NOTA_SAIDA", "ID_LOTE_ENTRADA", "SEQUENCIA",
               "HABILITACAO", "CODIGO_SIF", "RASTREABILIDADE", "NUMERO_DIA", "CRONOLOGIA",
               "QUALIDADE", "HORARIO_EXPEDICAO"});
    QStringList obtidas = linhas(relatorio(db->connection(), semPeriodos()), colunas);
    ASSERT_EQ(obtidas.size(), 7);
    // The two rows of box 1005 tie on every ordering key: their order is the engine's.
    std::sort(obtidas.end() - 2, obtidas.end());
    EXPECT_EQ(
        obtidas,
        QStringList({kSemGrupo + QStringLiteral("|501|7001|26|5-B|CHI|1234|"
                                                "1234-01/12/2026-ØØ-Ø-Ø|105000000000123|"
                                                "24 a 36 Meses |BOA|10:15:00"),
                     QStringLiteral("Traseiro|501|7001|21|5-A|UE|1234|1234-01/12/2026-ØØ-Ø-Ø|"
                                    "105000000000123|24 a 36 Meses |BOA|10:00:00"),
                     QStringLiteral("Traseiro|501|7001|22|5-B|CHI|1234|1234-01/12/2026-ØØ-Ø-Ø|"
                                    "105000000000123|24 a 36 Meses |BOA|10:05:00"),
                     QStringLiteral("Traseiro|502|7002|23|8-A|MI| 0777|0777-02/12/2026-ØØ-Ø-Ø|"
                                    "BR8|24 a 36 Meses |BOA|09:00:00"),
                     QStringLiteral("Traseiro|504||28|9-A|UE|1234|1234-03/12/2026-ØØ-Ø-Ø|BR9|"
                                    "24 a 36 Meses |BOA|09:30:00"),
                     QStringLiteral("Traseiro|503||25|5-A|UE| 1234|1234-01/12/2026-ØØ-Ø-Ø|"
                                    "105000000000123|24 a 36 Meses |BOA|08:00:00"),
                     QStringLiteral("Traseiro|503||25|5-A|UE|1234|1234-01/12/2026-ØØ-Ø-Ø|"
                                    "105000000000123|24 a 36 Meses |BOA|08:00:00")}));
}

TEST_P(ConsultasR14, TheHeadingColumnsComeFromTheLineAndCompany) {
    const DataSet dados = relatorio(db->connection(), semPeriodos());
    ASSERT_GT(dados.recordCount(), 0);
    EXPECT_EQ(linhas(dados, lista({"LINHA_PRODUCAO", "SIF", "CLIENTE", "TOTAL_ABATIDO"})).first(),
              QStringLiteral("(1) ABATE|Serviço de Inspeção Federal - 1234 - Chapecó-SC|"
                             "50 - ACOUGUE|0"));
}

// The own quarters weigh what the configuration says: the order-item lot's weight (1), the
// shipped lot's (0), nothing for any other value; a received one always the lot's.
TEST_P(ConsultasR14, TheWeightFollowsTheShippingWeightSetting) {
    struct Caso {
        double valor;
        QStringList pesos; // lots 21, 22, 23
    };
    const Caso casos[] = {
        {1, lista({"101", "96", "80"})},
        {0, lista({"100", "95", "80"})},
        {2, lista({"", "", "80"})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        FiltrosR14 f = semPeriodos();
        f.pesoFinalExpedicao = c.valor;
        f.referencia = 1;
        f.romaneio = 0;
        QStringList pesos;
        for (const QString& linha :
             linhas(relatorio(db->connection(), f), lista({"ID_LOTE_ENTRADA", "PESO"}))) {
            const QStringList partes = linha.split(QLatin1Char('|'));
            if (partes[0] == QLatin1String("21") || partes[0] == QLatin1String("22") ||
                partes[0] == QLatin1String("23")) {
                pesos << partes[1];
            }
        }
        EXPECT_EQ(pesos, c.pesos);
    }
}

// The filters, each alone: the lots each one lets through (by shipped lot id, in report
// order; box 1005's two rows last), and the legend's counts under the same filter (by
// habilitation, result and count), since each branch of both queries takes every condition.
TEST_P(ConsultasR14, EachFilterNarrowsEveryBranch) {
    struct Caso {
        const char* nome;
        std::function<void(FiltrosR14&)> ajusta;
        QStringList lotes;
        QStringList legenda;
    };
    const QStringList todosNaLegenda = lista({"CHI|OK|2", "MI|OK|1", "UE|NC|1", "UE|OK|4"});
    const std::vector<Caso> casos{
        {"no filter", [](FiltrosR14&) {}, lista({"26", "21", "22", "23", "28", "25", "25"}),
         todosNaLegenda},
        {"sif 0 lists every inspection number", [](FiltrosR14& f) { f.sif = QStringLiteral("0"); },
         lista({"26", "21", "22", "23", "28", "25", "25"}), todosNaLegenda},
        {"an empty sif matches nothing", [](FiltrosR14& f) { f.sif = QString(); }, {}, {}},
        {"a sif: own lots by origin, received by the receipt item's",
         [](FiltrosR14& f) { f.sif = QStringLiteral("1234"); },
         lista({"26", "21", "22", "28", "25", "25"}), lista({"CHI|OK|2", "UE|NC|1", "UE|OK|4"})},
        {"the receipt item's sif finds the received lot",
         [](FiltrosR14& f) { f.sif = QStringLiteral("777"); }, lista({"23"}), lista({"MI|OK|1"})},
        {"the shipped lot's own sif does not, for a received lot",
         [](FiltrosR14& f) { f.sif = QStringLiteral("555"); },
         {},
         {}},
        {"romaneio of sides A and B", [](FiltrosR14& f) { f.romaneio = 900; },
         lista({"26", "21", "22"}), lista({"CHI|OK|2", "UE|NC|1", "UE|OK|1"})},
        {"romaneio of a received lot", [](FiltrosR14& f) { f.romaneio = 901; }, lista({"23"}),
         lista({"MI|OK|1"})},
        {"a negative romaneio inserts no condition", [](FiltrosR14& f) { f.romaneio = -1; },
         lista({"26", "21", "22", "23", "28", "25", "25"}), todosNaLegenda},
        {"a family's piece type leaves out piece type 0", [](FiltrosR14& f) { f.referencia = 1; },
         lista({"21", "22", "23", "28", "25", "25"}),
         lista({"CHI|OK|1", "MI|OK|1", "UE|NC|1", "UE|OK|4"})},
        {"an order", [](FiltrosR14& f) { f.pedido = 3; }, lista({"25", "25"}), lista({"UE|OK|2"})},
        {"an order whose animal has no day record", [](FiltrosR14& f) { f.pedido = 4; },
         lista({"28"}), lista({"UE|OK|1"})},
        {"a habilitation", [](FiltrosR14& f) { f.habilitacao = 2; }, lista({"26", "22"}),
         lista({"CHI|OK|2"})},
        {"slaughter dates",
         [](FiltrosR14& f) {
             f.filtrarAbate = true;
             f.abateDe = QDate(2026, 12, 2);
             f.abateAte = QDate(2026, 12, 2);
         },
         lista({"23"}), lista({"MI|OK|1"})},
        {"loading moments, both ends included",
         [](FiltrosR14& f) {
             f.filtrarCarregamento = true;
             f.carregamentoDe = QDateTime(QDate(2026, 12, 10), QTime(10, 0));
             f.carregamentoAte = QDateTime(QDate(2026, 12, 10), QTime(10, 5));
         },
         lista({"21", "22"}), lista({"CHI|OK|1", "UE|OK|1"})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FiltrosR14 f = semPeriodos();
        c.ajusta(f);
        EXPECT_EQ(linhas(relatorio(db->connection(), f), lista({"ID_LOTE_ENTRADA"})), c.lotes);
        EXPECT_EQ(linhas(legenda(db->connection(), f),
                         lista({"CLASSIFICACAO_RASTREABILIDADE", "RESULTADO_CLASSIFICACAO",
                                "QUANTIDADE_CLASSIFICACAO"})),
                  c.legenda);
    }
}

TEST_P(ConsultasR14, ASifThatIsNoNumberIsRefusedByTheDatabase) {
    FiltrosR14 f = semPeriodos();
    f.sif = QStringLiteral("SIF");
    EXPECT_THROW(relatorio(db->connection(), f), platform::data::DatabaseError);
}

// Lot 21's quarter was quartered twice: one row. Box 1005's own and received lots of the same
// side are one row in each branch, as the order's two rows.
TEST_P(ConsultasR14, DistinctMergesWithinABranchButNotAcrossBranches) {
    FiltrosR14 f = semPeriodos();
    f.pedido = 1;
    EXPECT_EQ(linhas(relatorio(db->connection(), f), lista({"ID_LOTE_ENTRADA"}))
                  .count(QStringLiteral("21")),
              1);
    f.pedido = 3;
    QStringList sifs = linhas(relatorio(db->connection(), f), lista({"SEQUENCIA", "CODIGO_SIF"}));
    sifs.sort();
    EXPECT_EQ(sifs, lista({"5-A| 1234", "5-A|1234"}));
}

// The legend counts shipped lots by habilitation and result, the one without an age class
// too, and the lot of box 1005 once per branch.
TEST_P(ConsultasR14, TheLegendCountsQuartersTheListLeavesOut) {
    const QStringList colunas =
        lista({"DESCRICAO_DESTINO", "RESULTADO_CLASSIFICACAO", "QUANTIDADE_TRASEIRO",
               "QUANTIDADE_DIANTEIRO", "QUANTIDADE_PA", "QUANTIDADE_CLASSIFICACAO",
               "CLASSIFICACAO_RASTREABILIDADE"});
    EXPECT_EQ(linhas(legenda(db->connection(), semPeriodos()), colunas),
              lista({"CHI - CHILE|OK|1|0|0|2|CHI", "MI - MERCADO INTERNO|OK|1|0|0|1|MI",
                     "UE - UNIAO EUROPEIA|NC|1|0|0|1|UE", "UE - UNIAO EUROPEIA|OK|4|0|0|4|UE"}));
    FiltrosR14 f = semPeriodos();
    f.sif = QStringLiteral("777");
    EXPECT_EQ(linhas(legenda(db->connection(), f), colunas),
              lista({"MI - MERCADO INTERNO|OK|1|0|0|1|MI"}));
}

INSTANTIATE_TEST_SUITE_P(Motores, ConsultasR14, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
