#include "C_PesquisaGlobal7Report.h"
#include "ExecucaoModal.h"
#include "FamiliasFixture.h"
#include "ServicoMensagens.h"
#include "U_Global_Library.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The report search dialog over the families; "abre" opens it with the user's actions.
class PesquisaRelatorio : public Familias {
protected:
    void SetUp() override {
        Familias::SetUp();
        if (!IsSkipped()) {
            dialogo = std::make_unique<TF_PesquisaGlobal7Report>();
        }
    }
    void TearDown() override {
        dialogo.reset();
        Familias::TearDown();
    }
    std::optional<QStringList> abre(const std::function<void(TF_PesquisaGlobal7Report&)>& usuario) {
        return Familias::abre(*dialogo, usuario, [this] { return dialogo->Open(); });
    }
    void procura(const char* texto) {
        dialogo->Word_Search->setText(QString::fromUtf8(texto));
        dialogo->Localiza();
    }

    const QString familias = QStringLiteral(
        "SELECT CODIGO_FAMILIA \"Código\", DESCRICAO \"Descrição\", ATIVO FROM KORVA_PCP.FAMILIA");
    const QString multiplas = QStringLiteral(
        "SELECT 0 SEL, CODIGO_FAMILIA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_PCP.FAMILIA");
    std::unique_ptr<TF_PesquisaGlobal7Report> dialogo;
};

TEST_P(PesquisaRelatorio, AOneRowResultConfirmsAtOnceInBothModes) {
    dialogo->parametrosPesquisa.Sql = familias + QStringLiteral(" WHERE CODIGO_FAMILIA = 10");
    EXPECT_EQ(abre([](auto&) { FAIL() << "the dialog should have closed by itself"; }),
              QStringList{QStringLiteral("10")});
    dialogo->parametrosPesquisa.Sql = multiplas + QStringLiteral(" WHERE CODIGO_FAMILIA = 20");
    dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    EXPECT_EQ(abre([](auto&) {}), QStringList{QStringLiteral("20")})
        << "returned without being ticked";
}

// Through QDialog::exec itself. A watchdog ends a frozen loop (the dialog hidden while still the
// modal window) so that the case fails instead of hanging; `usuario` runs once the loop is up.
TEST_P(PesquisaRelatorio, TheRealModalLoopEndsWithTheDialogWhateverTheFirstSearchFinds) {
    struct Caso {
        const char* nome;
        QString sql;
        bool multipla;
        const char* textoGuardado;
        std::optional<QStringList> esperado;
    };
    const QString umaLinha = familias + QStringLiteral(" WHERE CODIGO_FAMILIA = 10");
    const Caso casos[] = {
        {"one row", umaLinha, false, "", QStringList{QStringLiteral("10")}},
        {"one row, multiple mode", multiplas + QStringLiteral(" WHERE CODIGO_FAMILIA = 20"), true,
         "", QStringList{QStringLiteral("20")}},
        {"the kept search text matches one row", familias, false, "trAS",
         QStringList{QStringLiteral("10")}},
        {"several rows, the user presses Esc", familias, false, "", std::nullopt},
        {"several rows, the user presses Enter in the grid", familias, false, "",
         QStringList{QStringLiteral("10")}},
    };
    ExecucaoModal::substitui({});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogo->Word_Search->setText(QString::fromUtf8(caso.textoGuardado));
        dialogo->parametrosPesquisa.Sql = caso.sql;
        dialogo->parametrosPesquisa.utilizaMultiplasSelecao = caso.multipla;
        const bool fechaComEnter = QByteArray(caso.nome).endsWith("grid");
        bool apareceu = false;
        bool travou = false;
        QTimer usuario;
        usuario.setSingleShot(true);
        QObject::connect(&usuario, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            apareceu = modal == dialogo.get() && dialogo->isVisible();
            if (modal == dialogo.get() && !dialogo->isVisible()) {
                travou = true;
                dialogo->show();
                dialogo->reject();
            } else if (apareceu) {
                dialogo->grade->setFocus();
                QTest::keyClick(dialogo->grade, fechaComEnter ? Qt::Key_Return : Qt::Key_Escape);
            }
        });
        usuario.start(0);
        EXPECT_EQ(dialogo->Open(), caso.esperado);
        EXPECT_FALSE(travou) << "the dialog confirmed before its modal loop started";
        EXPECT_EQ(apareceu, !caso.esperado.has_value() || fechaComEnter);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    dialogo->Word_Search->clear();
}

TEST_P(PesquisaRelatorio, TheSearchTextsOwnMenuSearchesAndGoesToTheGrid) {
    dialogo->parametrosPesquisa.Sql = familias;
    abre([](TF_PesquisaGlobal7Report& d) {
        d.vAtualizandoCheck = true;
        d.Word_Search->setText(QStringLiteral("a"));
        d.Word_Search->setFocus();
        QContextMenuEvent pedido(QContextMenuEvent::Mouse, QPoint(2, 2),
                                 d.Word_Search->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(d.Word_Search, &pedido);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->actions().isEmpty());
        QAction* localizar = menu->actions().constFirst();
        EXPECT_EQ(localizar->text(), QStringLiteral("Localizar"));
        EXPECT_EQ(localizar->shortcut(), QKeySequence(Qt::Key_Return));
        d.ComboBox2->setCurrentText(QStringLiteral("Iniciado"));
        d.Word_Search->setText(QStringLiteral("d"));
        localizar->trigger();
        menu->close();
        EXPECT_EQ(d.dados().recordCount(), 1) << "Dianteiro only";
        EXPECT_TRUE(d.grade->hasFocus());
        d.Cancela();
    });
}

TEST_P(PesquisaRelatorio, MultipleSelectionReturnsTheTickedRowsOrNone) {
    dialogo->parametrosPesquisa.Sql = multiplas;
    dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    EXPECT_EQ(abre([](TF_PesquisaGlobal7Report& d) { d.ConfirmaOK(); }), QStringList{});
    dialogo->parametrosPesquisa.Sql = multiplas;
    dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const auto escolhidos = abre([](TF_PesquisaGlobal7Report& d) {
        d.btnSelecionarTodos->click();
        d.btnInverterSelecao->click();
        d.grade->model()->setData(d.grade->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        d.grade->model()->setData(d.grade->model()->index(3, 0), Qt::Checked, Qt::CheckStateRole);
        d.ConfirmaOK();
    });
    ASSERT_TRUE(escolhidos.has_value());
    EXPECT_EQ(escolhidos->size(), 2);
}

TEST_P(PesquisaRelatorio, CancelGivesNothingAndResetsTheParameters) {
    dialogo->parametrosPesquisa.Sql = multiplas;
    dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialogo->parametrosPesquisa.DefaultField = 1;
    EXPECT_FALSE(abre([](TF_PesquisaGlobal7Report& d) { d.Cancela(); }).has_value());
    EXPECT_FALSE(dialogo->parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_TRUE(dialogo->parametrosPesquisa.Sql.isEmpty());
    EXPECT_EQ(dialogo->parametrosPesquisa.DefaultField.toInt(), 2);
}

TEST_P(PesquisaRelatorio, TheActiveFlagFiltersAndBothBoxesUntickedSayWhy) {
    dialogo->parametrosPesquisa.Sql = familias;
    abre([this](TF_PesquisaGlobal7Report& d) {
        EXPECT_TRUE(d.pnlAtivo->isVisibleTo(&d));
        EXPECT_TRUE(d.grade->isColumnHidden(2)) << "the active flag is not shown";
        EXPECT_EQ(d.dados().recordCount(), 4) << "only the active ones at first";
        d.chkInativos->click();
        EXPECT_EQ(d.dados().recordCount(), 5);
        EXPECT_TRUE(d.grade->isColumnHidden(2)) << "still hidden after a search";
        EXPECT_EQ(d.grade->model()->index(4, 1).data(Qt::ForegroundRole).value<QColor>(),
                  QColor(Qt::red))
            << "the inactive row in red";
        d.chkAtivos->click();
        EXPECT_EQ(d.dados().recordCount(), 1) << "a click on the boxes never confirms by itself";
        EXPECT_TRUE(d.isVisible());
        d.chkInativos->click();
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                   "Informe uma das situações, \"Ativo\" ou \"Inativo\" !")});
        d.Cancela();
    });
}

TEST_P(PesquisaRelatorio, TheSearchTextIsBoundAndKeepsItsLikeMeaning) {
    dialogo->parametrosPesquisa.Sql = multiplas;
    dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    abre([this](TF_PesquisaGlobal7Report& d) {
        struct Caso {
            const char* texto;
            qsizetype linhas;
        };
        for (const Caso& caso :
             {Caso{"'", 1}, Caso{"50%", 1}, Caso{"a_b", 2}, Caso{"", 5}, Caso{"X' OR '1'='1", 0}}) {
            d.vAtualizandoCheck = true; // keep the dialog open whatever is found
            procura(caso.texto);
            EXPECT_EQ(d.dados().recordCount(), caso.linhas) << caso.texto;
        }
        d.Cancela();
    });
}

TEST_P(PesquisaRelatorio, TheCaseRulesCompareAsTheyPromise) {
    dialogo->parametrosPesquisa.Sql = multiplas;
    dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    abre([this](TF_PesquisaGlobal7Report& d) {
        d.vAtualizandoCheck = true;
        struct Caso {
            QRadioButton* regra;
            const char* texto;
            qsizetype linhas;
        };
        for (const Caso& caso :
             {Caso{d.RadioMaiuscula, "traseiro", 1}, Caso{d.RadioMinuscula, "TRASEIRO", 1},
              Caso{d.RadioIdentico, "traseiro", 0}, Caso{d.RadioIdentico, "Traseiro", 1}}) {
            caso.regra->setChecked(true);
            procura(caso.texto);
            EXPECT_EQ(d.dados().recordCount(), caso.linhas) << caso.texto;
        }
        d.RadioMaiuscula->setChecked(true);
        d.Cancela();
    });
}

TEST_P(PesquisaRelatorio, AQueryThatCannotBeUsedEndsQuietlyWithNoList) {
    dialogo->parametrosPesquisa.Sql = QStringLiteral("SELECT NAO_EXISTE FROM KORVA_PCP.FAMILIA");
    EXPECT_FALSE(abre([](auto&) { FAIL() << "no window for a rejected query"; }).has_value());
    QStringList colunas;
    for (int i = 0; i < 10; ++i) {
        colunas << QStringLiteral("CODIGO_FAMILIA C%1").arg(i);
    }
    dialogo->parametrosPesquisa.Sql =
        QStringLiteral("SELECT %1 FROM KORVA_PCP.FAMILIA").arg(colunas.join(QLatin1Char(',')));
    EXPECT_FALSE(abre([](auto&) { FAIL() << "too many columns for the grid"; }).has_value());
    EXPECT_TRUE(mensagens().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, PesquisaRelatorio, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
