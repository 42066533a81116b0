#include "C_PesquisaGlobal7.h"
#include "C_PesquisaMultiplaSelecao7.h"
#include "FamiliasFixture.h"
#include "platform/data/DatabaseError.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {

using platform::data::Value;

QStringList descricoes(const platform::data::DataSet& dados, int coluna) {
    QStringList lista;
    for (qsizetype r = 0; r < dados.recordCount(); ++r) {
        lista << dados.value(r, coluna).toString();
    }
    return lista;
}

// The single-selection dialog: typed result, ROWID hidden, sort and search together.
class Pesquisa : public Familias {
protected:
    Value abre(const QString& sql, int resultado, int campo, pgStyle estilo,
               const std::function<void(TF_PesquisaGlobal7&)>& usuario, const QString& ordem = {}) {
        return Familias::abre(dialogo, usuario, [&] {
            return dialogo.Open(sql, resultado, campo, 3, estilo, ordem);
        });
    }
    const QString comRowid = QStringLiteral("SELECT 'r' || TO_CHAR(CODIGO_FAMILIA) ROWID, "
                                            "CODIGO_FAMILIA \"Código\", DESCRICAO \"Descrição\" "
                                            "FROM KORVA_PCP.FAMILIA");
    TF_PesquisaGlobal7 dialogo;
};

TEST_P(Pesquisa, TheRowidColumnCountsForThePreselectionButIsNeitherShownNorOffered) {
    abre(comRowid, 2, 3, pgStyle::pgWordSearch, [](TF_PesquisaGlobal7& d) {
        EXPECT_TRUE(d.grade->isColumnHidden(0));
        EXPECT_EQ(d.ComboBox1->count(), 2);
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Descrição"));
        EXPECT_EQ(d.dados().recordCount(), 5) << "the show step does not search";
        d.Cancela();
    });
}

TEST_P(Pesquisa, SortAndSearchKeepEachOther) {
    const Value escolhido = abre(comRowid, 2, 3, pgStyle::pgWordSearch, [](TF_PesquisaGlobal7& d) {
        d.ordenaPor(2);
        EXPECT_EQ(descricoes(d.dados(), 2).first(), QStringLiteral("A_B"));
        d.Word_Search->setText(QStringLiteral("a"));
        d.Localiza();
        EXPECT_EQ(descricoes(d.dados(), 2),
                  (QStringList{"A_B", "AxB", "Dianteiro d'água", "Ponta 50%", "Traseiro"}))
            << "a search keeps the sort";
        d.ordenaPor(1);
        d.ordenaPor(1);
        EXPECT_EQ(descricoes(d.dados(), 1), (QStringList{"10", "20", "30", "40", "50"}))
            << "ascending, twice";
        d.Word_Search->setText(QStringLiteral("ro"));
        d.Localiza();
        EXPECT_EQ(descricoes(d.dados(), 2), (QStringList{"Traseiro", "Dianteiro d'água"}))
            << "by code still";
        d.ordenaPor(2);
        EXPECT_EQ(descricoes(d.dados(), 2), (QStringList{"Dianteiro d'água", "Traseiro"}))
            << "a sort keeps the search";
        d.grade->setCurrentIndex(d.grade->model()->index(1, 1));
        d.ConfirmaOK();
    });
    EXPECT_TRUE(escolhido.isNumeric()) << "the column's own type";
    EXPECT_EQ(escolhido.toInt64(), 10);
}

TEST_P(Pesquisa, CancelAndAnEmptyGridGiveNull) {
    EXPECT_TRUE(abre(comRowid, 2, 3, pgStyle::pgWordSearch, [](TF_PesquisaGlobal7& d) {
                    d.Cancela();
                }).isNull());
    EXPECT_TRUE(abre(comRowid + QStringLiteral(" WHERE 1 = 0"), 2, 3, pgStyle::pgSingle,
                     [](TF_PesquisaGlobal7& d) {
                         EXPECT_FALSE(d.painelDeBusca->isVisibleTo(&d));
                         EXPECT_FALSE(d.Localizar1->isEnabled());
                         d.ConfirmaOK();
                     })
                    .isNull());
    EXPECT_THROW(abre(QStringLiteral("SELECT NAO_EXISTE FROM KORVA_PCP.FAMILIA"), 1, 1,
                      pgStyle::pgSingle, [](TF_PesquisaGlobal7&) {}),
                 platform::data::DatabaseError)
        << "errors reach the caller";
}

// The always-multiple dialog made for one use.
class PesquisaMultipla : public Familias {
protected:
    std::optional<QStringList>
    abre(const QString& sql, const std::function<void(TF_PesquisaMultiplaSelecao7&)>& usuario) {
        TF_PesquisaMultiplaSelecao7 dialogo;
        return Familias::abre(dialogo, usuario, [&] { return dialogo.Open(sql, 1, 2, 3); });
    }
    const QString multiplas = QStringLiteral(
        "SELECT 0 SEL, CODIGO_FAMILIA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_PCP.FAMILIA");
};

TEST_P(PesquisaMultipla, ReturnsTheTickedRowsNoneOrAnEmptyList) {
    EXPECT_EQ(abre(multiplas,
                   [](TF_PesquisaMultiplaSelecao7& d) {
                       EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Descrição"));
                       EXPECT_EQ(d.dados().recordCount(), 5);
                       d.ConfirmaOK();
                   }),
              QStringList{});
    EXPECT_FALSE(abre(multiplas, [](TF_PesquisaMultiplaSelecao7& d) { d.Cancela(); }).has_value());
    EXPECT_EQ(abre(multiplas,
                   [](TF_PesquisaMultiplaSelecao7& d) {
                       d.btnSelecionarTodos->click();
                       d.grade->model()->setData(d.grade->model()->index(0, 0), Qt::Unchecked,
                                                 Qt::CheckStateRole);
                       d.ConfirmaOK();
                   }),
              (QStringList{"20", "30", "40", "50"}));
}

TEST_P(PesquisaMultipla, ASearchFindingOneRowReturnsItTicked) {
    EXPECT_EQ(abre(multiplas,
                   [](TF_PesquisaMultiplaSelecao7& d) {
                       d.Word_Search->setText(QStringLiteral("ponta"));
                       d.Localiza();
                       EXPECT_FALSE(d.isVisible());
                   }),
              QStringList{QStringLiteral("30")});
}

TEST_P(PesquisaMultipla, AQueryWithMoreThanTenColumnsIsRefused) {
    QStringList colunas{QStringLiteral("0 SEL")};
    for (int i = 0; i < 10; ++i) {
        colunas << QStringLiteral("CODIGO_FAMILIA C%1").arg(i);
    }
    EXPECT_THROW(
        abre(QStringLiteral("SELECT %1 FROM KORVA_PCP.FAMILIA").arg(colunas.join(QLatin1Char(','))),
             [](TF_PesquisaMultiplaSelecao7&) {}),
        platform::data::DatabaseError);
}

INSTANTIATE_TEST_SUITE_P(Engines, Pesquisa, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, PesquisaMultipla, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
