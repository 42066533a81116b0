// The deboned quarters map's queries over the demo plant, on every engine.
#include "ExecutaConsultasR13.h"
#include "QtPrinters.h"
#include "SharedDatabase.h"
#include "platform/data/Clock.h"
#include "platform/productdb/demo/DemoGenerator.h"

#include <gtest/gtest.h>

using platform::data::DataSet;
using platform::data::Query;
using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

// One demo plant per engine for the whole program, dated from a fixed day.
TempDatabase& planta(TestEngine engine) {
    return testsupport::sharedDatabase(engine, QStringLiteral("demo"), [](TempDatabase& db) {
        platform::productdb::DemoOptions opcoes;
        opcoes.today = QDate(2026, 12, 15);
        platform::productdb::generateDemoData(db.connection(), opcoes);
    });
}

// The demo plant's runs: the deboning window is 10 to 15 December; the slaughter window (1 to
// 15 December) stays off.
testesr13::FiltrosR13 filtrosDaPlanta(double linha, double sequestro) {
    testesr13::FiltrosR13 f;
    f.linha = linha;
    f.sequestro = sequestro != 0;
    f.abateDe = QDate(2026, 12, 1);
    f.abateAte = QDate(2026, 12, 15);
    f.filtrarDesossa = true;
    f.desossaDe = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    f.desossaAte = QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59));
    return f;
}

DataSet relatorio(TempDatabase& db, double linha, qint64 referencia, double sequestro,
                  double ordenacao, qint16 filtrarOP = 0, double habilitacao = 0) {
    testesr13::FiltrosR13 f = filtrosDaPlanta(linha, sequestro);
    f.referencia = referencia;
    f.porHorario = ordenacao != 0;
    f.filtrarOP = filtrarOP != 0;
    f.habilitacao = habilitacao;
    return testesr13::abreRelatorio(db.connection(), f);
}

DataSet legenda(TempDatabase& db, double linha, double sequestro) {
    return testesr13::abreLegenda(db.connection(), filtrosDaPlanta(linha, sequestro));
}

QStringList linhas(const DataSet& dados) {
    QStringList resultado;
    for (qsizetype r = 0; r < dados.recordCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < dados.fieldCount(); ++c) {
            celulas << (dados.field(c).name == QLatin1String("USUARIO")
                            ? QString()
                            : dados.value(r, c).toString());
        }
        resultado << celulas.join(QLatin1Char('|'));
    }
    return resultado;
}

class ConsultasR13 : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override { KORVA_REQUIRE_ENGINE(GetParam()); }
};

TEST_P(ConsultasR13, TheReportQueryGivesItsColumnsAndHonoursItsFilters) {
    TempDatabase& db = planta(GetParam());
    const DataSet todos = relatorio(db, 1, 0, 1, 0);
    const QStringList esperadas = {"DATA_ENTRADA",
                                   "DESCRICAO",
                                   "OP",
                                   "OP_DESCRICAO",
                                   "LINHA_PRODUCAO_OP",
                                   "SIF",
                                   "REFERENCIA_RASTREABILIDADE",
                                   "DATA_ABATE",
                                   "SEQUENCIA_ABATE",
                                   "BANDA",
                                   "ID_ENDERECO_ALMOXARIFADO",
                                   "CAMARA",
                                   "DESCRICAO_CAMARA",
                                   "LOTE",
                                   "NUMERO_DIA",
                                   "PESO",
                                   "CLASSIFICACAO_RASTREABILIDADE",
                                   "DESTINO",
                                   "ID_LINHA_PRODUCAO",
                                   "LINHA_PRODUCAO",
                                   "USUARIO",
                                   "ID_LOTE_ENTRADA",
                                   "CODIGO_SIF",
                                   "STATUS",
                                   "HORARIO_DESOSSA",
                                   "DATA_MOVIMENTO",
                                   "CLASSIFICACAO_CHILE_A",
                                   "CLASSIFICACAO_CHILE_B",
                                   "ORDEM"};
    QStringList nomes;
    for (const auto& campo : todos.fields()) {
        nomes << campo.name;
    }
    EXPECT_EQ(nomes, esperadas);
    ASSERT_GT(todos.recordCount(), 100);

    const DataSet traseiros = relatorio(db, 1, 1, 1, 0);
    ASSERT_GT(traseiros.recordCount(), 0);
    for (qsizetype r = 0; r < traseiros.recordCount(); ++r) {
        EXPECT_EQ(traseiros.value(r, 6).toInt64(), 1) << "only piece type 1";
    }
    const DataSet semSequestro = relatorio(db, 1, 0, 0, 0);
    EXPECT_LT(semSequestro.recordCount(), todos.recordCount())
        << "the sequestration chambers' quarters leave";
    const DataSet porHorario = relatorio(db, 1, 0, 1, 1);
    EXPECT_EQ(porHorario.recordCount(), todos.recordCount());
    EXPECT_GT(porHorario.value(0, 28).toDouble(), 1e12) << "ORDEM from the deboning time's digits";
    EXPECT_EQ(relatorio(db, 999, 0, 1, 0).recordCount(), 0)
        << "a line with no rows gives an empty report";
}

// Within one branch the piece types split the habilitation's totals: each legend row's three
// piece counts and weights add up to its habilitation's count and weight.
TEST_P(ConsultasR13, TheLegendSplitsEachHabilitationsTotalsByPieceType) {
    TempDatabase& db = planta(GetParam());
    const DataSet dados = legenda(db, 1, 1);
    ASSERT_GT(dados.recordCount(), 3);
    for (qsizetype r = 0; r < dados.recordCount(); ++r) {
        const auto v = [&](const char* campo) {
            return dados.value(r, dados.requireField(QString::fromLatin1(campo))).toDouble();
        };
        EXPECT_EQ(v("QUANTIDADE_TRASEIRO") + v("QUANTIDADE_DIANTEIRO") + v("QUANTIDADE_PA"),
                  v("QUANTIDADE_CLASSIFICACAO"));
        EXPECT_NEAR(v("PESO_TRASEIRO") + v("PESO_DIANTEIRO") + v("PESO_PA"),
                    v("PESO_CLASSIFICACAO"), 0.01);
    }
    double todos = 0, semSequestro = 0;
    for (const auto& [dadosLegenda, total] :
         {std::pair{legenda(db, 1, 1), &todos}, std::pair{legenda(db, 1, 0), &semSequestro}}) {
        for (qsizetype r = 0; r < dadosLegenda.recordCount(); ++r) {
            *total +=
                dadosLegenda
                    .value(r, dadosLegenda.requireField(QStringLiteral("QUANTIDADE_CLASSIFICACAO")))
                    .toDouble();
        }
    }
    EXPECT_LT(semSequestro, todos);
    EXPECT_EQ(legenda(db, 999, 1).recordCount(), 0) << "no rows, no legend";
}

// A carcass classified for Chile shows its side's class after the habilitation's code; the
// others show the code alone.
TEST_P(ConsultasR13, TheChileClassFollowsTheQuartersSide) {
    const DataSet dados = relatorio(planta(GetParam()), 1, 0, 1, 0);
    const auto coluna = [&](const char* nome) {
        return dados.requireField(QString::fromLatin1(nome));
    };
    int chilenos = 0;
    for (qsizetype r = 0; r < dados.recordCount(); ++r) {
        const QString destino = dados.value(r, coluna("DESTINO")).toString();
        const QString classeA = dados.value(r, coluna("CLASSIFICACAO_CHILE_A")).toString();
        const QString classeB = dados.value(r, coluna("CLASSIFICACAO_CHILE_B")).toString();
        const QString banda = dados.value(r, coluna("BANDA")).toString();
        if (classeA.isEmpty() && classeB.isEmpty()) {
            EXPECT_FALSE(destino.contains(QLatin1Char('-'))) << destino.toStdString();
            continue;
        }
        ++chilenos;
        const QString classe = banda == QLatin1String("A")   ? classeA
                               : banda == QLatin1String("B") ? classeB
                                                             : QString();
        EXPECT_TRUE(destino.endsWith(QLatin1Char('-') + classe))
            << destino.toStdString() << " side " << banda.toStdString();
    }
    EXPECT_GT(chilenos, 0) << "the demo plant classifies some carcasses for Chile";
}

// Under band declassification the B side of a carcass takes the carcass's B habilitation and
// B storage address; without it both sides take the carcass's own. The A side never changes.
TEST_P(ConsultasR13, BandDeclassificationChangesOnlyTheBSide) {
    TempDatabase& db = planta(GetParam());
    auto defineDesclassificacao = [&db](int valor) {
        db.exec({QStringLiteral("UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_DESCLASSIFICACAO_BANDA = "
                                "%1 WHERE CODIGO_EMPRESA = 1")
                     .arg(valor)});
    };
    defineDesclassificacao(1);
    const DataSet comBanda = relatorio(db, 1, 0, 1, 0);
    defineDesclassificacao(0);
    const DataSet semBanda = relatorio(db, 1, 0, 1, 0);
    defineDesclassificacao(1); // as the demo plant has it
    ASSERT_EQ(comBanda.recordCount(), semBanda.recordCount());
    const auto coluna = [&](const char* nome) {
        return comBanda.requireField(QString::fromLatin1(nome));
    };
    int mudaram = 0;
    for (qsizetype r = 0; r < comBanda.recordCount(); ++r) {
        for (const char* chave : {"OP", "SEQUENCIA_ABATE", "BANDA", "DATA_MOVIMENTO"}) {
            ASSERT_EQ(comBanda.value(r, coluna(chave)).toString(),
                      semBanda.value(r, coluna(chave)).toString())
                << "row " << r << " " << chave;
        }
        const bool mudou = comBanda.value(r, coluna("DESTINO")).toString() !=
                               semBanda.value(r, coluna("DESTINO")).toString() ||
                           comBanda.value(r, coluna("CAMARA")).toString() !=
                               semBanda.value(r, coluna("CAMARA")).toString();
        if (mudou) {
            ++mudaram;
            EXPECT_EQ(comBanda.value(r, coluna("BANDA")).toString(), QStringLiteral("B"))
                << "row " << r;
        }
    }
    EXPECT_GT(mudaram, 0) << "the demo plant has carcasses whose B side is declassified";
}

// A habilitation picked on the window keeps only the quarters of that habilitation.
TEST_P(ConsultasR13, TheHabilitationFilterKeepsOnlyItsQuarters) {
    TempDatabase& db = planta(GetParam());
    const DataSet todos = relatorio(db, 1, 0, 1, 0);
    const int destino = todos.requireField(QStringLiteral("DESTINO"));
    const int classificacao = todos.requireField(QStringLiteral("CLASSIFICACAO_RASTREABILIDADE"));
    ASSERT_GT(todos.recordCount(), 0);
    const QString sigla = todos.value(0, destino).toString().section(QLatin1Char('-'), 0, 0);
    Query id(&db.connection());
    id.setSql(QStringLiteral(
        "SELECT ID_DESTINO_ABATE FROM KORVA_PEC.DESTINO_ABATE WHERE SIGLA = :sigla"));
    id.paramByName(QStringLiteral("sigla")).setAsString(sigla);
    id.open();
    ASSERT_EQ(id.result().recordCount(), 1);
    const DataSet filtrados = relatorio(db, 1, 0, 1, 0, 0, id.result().value(0, 0).toDouble());
    ASSERT_GT(filtrados.recordCount(), 0);
    EXPECT_LT(filtrados.recordCount(), todos.recordCount());
    for (qsizetype r = 0; r < filtrados.recordCount(); ++r) {
        EXPECT_EQ(filtrados.value(r, destino).toString().section(QLatin1Char('-'), 0, 0), sigla);
        EXPECT_EQ(filtrados.value(r, classificacao).toString(),
                  filtrados.value(0, classificacao).toString());
    }
}

// Key list 1 holds the production orders to report; with the filter on, no other order shows.
TEST_P(ConsultasR13, KeyListOneLimitsTheReportToItsOrders) {
    TempDatabase& db = planta(GetParam());
    const DataSet todos = relatorio(db, 1, 0, 1, 0);
    const int op = todos.requireField(QStringLiteral("OP"));
    ASSERT_GT(todos.recordCount(), 0);
    const qint64 escolhida = todos.value(0, op).toInt64();
    db.exec({QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1"),
             QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, %1)")
                 .arg(escolhida)});
    const DataSet filtrados = relatorio(db, 1, 0, 1, 0, 1);
    db.exec({QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1")});
    ASSERT_GT(filtrados.recordCount(), 0);
    EXPECT_LT(filtrados.recordCount(), todos.recordCount());
    for (qsizetype r = 0; r < filtrados.recordCount(); ++r) {
        EXPECT_EQ(filtrados.value(r, op).toInt64(), escolhida);
    }
}

TEST(ConsultasR13NosDoisMotores, GiveTheSameRows) {
    KORVA_REQUIRE_ENGINE(TestEngine::Postgres);
    EXPECT_EQ(linhas(relatorio(planta(TestEngine::Sqlite), 1, 0, 1, 0)),
              linhas(relatorio(planta(TestEngine::Postgres), 1, 0, 1, 0)));
    EXPECT_EQ(linhas(legenda(planta(TestEngine::Sqlite), 1, 1)),
              linhas(legenda(planta(TestEngine::Postgres), 1, 1)));
}

INSTANTIATE_TEST_SUITE_P(Engines, ConsultasR13, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
