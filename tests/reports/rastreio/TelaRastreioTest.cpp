// The trace's screen as the other report screens work, over the trace's small plant: code
// fields that read as typed, a number that belongs to its kind of start, digits typed into the
// date after a click, the company checked when the focus leaves it, and the message of a start
// that finds nothing keeping what was asked.
#include "CamposDeCodigo.h"
#include "ChamadaProtegida.h"
#include "LinhaCodigo.h"
#include "NumEdit.h"
#include "PlantaRastreio.h"
#include "SessaoDeTeste.h"
#include "SharedDatabase.h"
#include "U_RRastreioRecolhimento.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::TempDatabase;
using testsupport::TestEngine;
using Tipo = InicioRastreio::Tipo;

namespace {

class TelaRastreio : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = &testsupport::sharedDatabase(GetParam(), QStringLiteral("planta rastreio"),
                                          testesrastreio::criaPlantaRastreio);
        sessao = std::make_unique<SessaoDeTeste>(*db, QStringLiteral("korva"), QStringLiteral("1"));
        tela = std::make_unique<TF_RRastreioRecolhimento>();
        tela->show();
        QApplication::setActiveWindow(tela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    void TearDown() override {
        tela.reset();
        sessao.reset();
    }
    void escolhe(Tipo tipo) {
        for (int i = 0; i < tela->cbInicio->count(); ++i) {
            if (TF_RRastreioRecolhimento::tipoDoIndice(i) == tipo) {
                tela->cbInicio->setCurrentIndex(i);
            }
        }
    }
    // Types into a field that has the focus, then Tab: the focus leaves as a user's would.
    void digita(QWidget* campo, const QString& texto) {
        campo->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(campo->hasFocus());
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
        QApplication::processEvents();
    }
    TempDatabase* db = nullptr;
    std::unique_ptr<SessaoDeTeste> sessao;
    std::unique_ptr<TF_RRastreioRecolhimento> tela;
};

TEST_P(TelaRastreio, CodeFieldsReadAsTyped) {
    testsupport::esperaCodigosSemSeparador(
        {{tela->edtNumero, QStringLiteral("240001")}, {tela->edtEmpresa, QStringLiteral("1")}});
}

// The number typed for an order stays the order's: another kind of start starts empty and
// keeps its own, and coming back finds the order's again.
TEST_P(TelaRastreio, EachKindOfStartKeepsItsOwnNumber) {
    escolhe(Tipo::Pedido);
    digita(tela->edtNumero, QStringLiteral("240001"));
    EXPECT_EQ(tela->edtNumero->Value(), 240001);
    EXPECT_EQ(tela->edtNumero->displayText(), QStringLiteral("240001"));
    escolhe(Tipo::Abate);
    EXPECT_EQ(tela->edtNumero->Value(), 0);
    EXPECT_EQ(tela->inicio().numero, 0);
    digita(tela->edtNumero, QStringLiteral("7"));
    escolhe(Tipo::Pedido);
    EXPECT_EQ(tela->inicio().numero, 240001);
    escolhe(Tipo::Abate);
    EXPECT_EQ(tela->inicio().numero, 7);
}

// Digits typed after a click on the day replace it, as in the other screens' date fields.
TEST_P(TelaRastreio, TheDateTakesDigitsTypedAfterAClick) {
    escolhe(Tipo::Abate);
    tela->dtData->setDate(QDate(2026, 12, 15));
    auto* texto = tela->dtData->findChild<QLineEdit*>();
    ASSERT_NE(texto, nullptr);
    const QPoint dia(4 + texto->fontMetrics().averageCharWidth() / 2, texto->height() / 2);
    QTest::mouseClick(texto, Qt::LeftButton, {}, dia);
    QApplication::processEvents();
    QTest::keyClicks(tela->dtData, QStringLiteral("1112"));
    EXPECT_EQ(tela->dtData->date(), QDate(2026, 12, 11));
}

// Leaving the company field checks it: a company that does not exist says so and goes back to
// none; one that does shows where it is.
TEST_P(TelaRastreio, TheCompanyIsCheckedWhenTheFocusLeavesIt) {
    escolhe(Tipo::Pedido);
    EXPECT_EQ(tela->linhaEmpresa->status->text(), QStringLiteral("<Todas>"));
    digita(tela->edtEmpresa, QStringLiteral("9"));
    EXPECT_EQ(sessao->mensagens,
              QStringList{QStringLiteral("ATENÇÃO! Empresa não localizada. Por favor verifique.")});
    EXPECT_EQ(tela->edtEmpresa->Value(), 0);
    EXPECT_EQ(tela->linhaEmpresa->status->text(), QStringLiteral("<Todas>"));
    digita(tela->edtEmpresa, QStringLiteral("2"));
    EXPECT_EQ(tela->linhaEmpresa->status->text(), QStringLiteral("Lages"));
    EXPECT_EQ(tela->inicio().empresa, 2);
}

// A start that finds nothing on the date and in the company asked for says both.
TEST_P(TelaRastreio, NothingFoundKeepsTheDateAndCompanyAsked) {
    escolhe(Tipo::Brinco);
    tela->edtBrinco->setText(QStringLiteral("11111111"));
    tela->cbFiltrarData->setChecked(true);
    tela->dtData->setDate(QDate(2026, 12, 11));
    tela->edtEmpresa->setValue(2);
    EXPECT_FALSE(chamadaProtegida([this] { tela->PreparaRelatorio(); }, tela.get()));
    EXPECT_EQ(sessao->mensagens.value(0),
              QStringLiteral("Nenhum animal com o brinco ou número 11111111 abatido em 11/12/2026 "
                             "na empresa 2."));
}

INSTANTIATE_TEST_SUITE_P(Motores, TelaRastreio, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
