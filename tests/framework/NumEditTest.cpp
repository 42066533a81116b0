#include "NumEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Runs in pt_BR (main.cpp): the comma is the decimal separator, the full stop groups thousands.

namespace {

class NumEditContado : public TNumEdit {
public:
    using TNumEdit::TNumEdit;
    int bipes = 0;

protected:
    void beep() override { ++bipes; }
};

std::string s(const QString& texto) {
    return texto.toStdString();
}

// The edit in a window with a second field to move the focus to.
class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&janela);
        edit = new NumEditContado(&janela);
        outro = new QLineEdit(&janela);
        layout->addWidget(edit);
        layout->addWidget(outro);
        janela.resize(320, 100);
        janela.show();
        QApplication::setActiveWindow(&janela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        outro->setFocus();
        ASSERT_TRUE(outro->hasFocus());
    }

    void focaEdit() {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    QWidget janela;
    NumEditContado* edit = nullptr;
    QLineEdit* outro = nullptr;
};

TEST_F(NumEditTest, StartsRightAlignedWithTwoDecimalsSeparatorsAndNoRange) {
    EXPECT_EQ(edit->Decimals(), 2);
    EXPECT_EQ(edit->Alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(edit->ShowSeparator());
    EXPECT_EQ(edit->MinValue(), 0);
    EXPECT_EQ(edit->MaxValue(), 0);
    EXPECT_FALSE(edit->OnOutOfRange);
}

TEST_F(NumEditTest, ValueReadsOnlyDigitsTheFirstSeparatorAndALeadingMinus) {
    const struct {
        const char* texto;
        double valor;
    } casos[] = {
        {"", 0},          {"-", 0},    {"1.234,5", 1234.5}, {"12-3", 123},
        {"-12,5", -12.5}, {"abc7", 7}, {"1,2,3", 1.23},     {" -5", 5},
        {"5,", 5},        {",5", 0.5}, {"-0,00", 0},        {"R$ 1.000.000,01", 1000000.01},
        {"--3", -3},      {"-abc", 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        edit->setText(QString::fromUtf8(caso.texto));
        EXPECT_DOUBLE_EQ(edit->Value(), caso.valor);
    }
}

TEST_F(NumEditTest, SettingValueOrDecimalsWritesFixedNotationWithoutSeparators) {
    edit->setValue(1234567.5);
    EXPECT_EQ(s(edit->text()), "1234567,50");
    edit->setValue(-3);
    EXPECT_EQ(s(edit->text()), "-3,00");
    edit->setValue(-0.0);
    EXPECT_EQ(s(edit->text()), "0,00");

    edit->setText(QStringLiteral("12,5"));
    edit->setDecimals(3);
    EXPECT_EQ(s(edit->text()), "12,500");
    edit->setText(QStringLiteral("1.234,56"));
    edit->setDecimals(1);
    EXPECT_EQ(s(edit->text()), "1234,6") << "rewritten from the value, rounded";
    edit->setDecimals(0);
    edit->setValue(7);
    EXPECT_EQ(s(edit->text()), "7");
}

TEST_F(NumEditTest, SettingWhileFocusedSelectsAll) {
    focaEdit();
    edit->deselect();
    edit->setValue(15);
    EXPECT_EQ(s(edit->selectedText()), "15,00");
    edit->deselect();
    edit->setDecimals(1);
    EXPECT_EQ(s(edit->selectedText()), "15,0");
    edit->deselect();
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(s(edit->selectedText()), "15,0");
    EXPECT_EQ(edit->Alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(NumEditTest, DisplayTextGroupsThousandsWithTheLocalesSeparators) {
    const struct {
        double valor;
        quint8 decimais;
        bool separador;
        const char* esperado;
    } casos[] = {
        {1234567.5, 2, true, "1.234.567,50"},
        {1234567.5, 2, false, "1234567,50"},
        {-1234.56, 1, true, "-1.234,6"},
        {0, 2, true, "0,00"},
        {999, 0, true, "999"},
        {1000, 0, true, "1.000"},
        {-0.0, 2, true, "0,00"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.esperado);
        edit->setDecimals(caso.decimais);
        edit->setShowSeparator(caso.separador);
        edit->setValue(caso.valor);
        EXPECT_EQ(s(edit->displayText()), caso.esperado);
    }
    edit->setDecimals(2);
    edit->setShowSeparator(true);
    edit->setText(QStringLiteral("1234,5"));
    EXPECT_EQ(s(edit->displayText()), "1.234,50") << "follows what was typed";
}

// One key pressed in a given text with a given caret or selection.
struct CasoTecla {
    const char* nome;
    quint8 decimais;
    const char* texto;
    int inicio;
    int selecionados; // 0: only the caret at inicio
    Qt::Key tecla;
    Qt::KeyboardModifiers modificadores;
    const char* areaDeTransferencia; // put on the clipboard first, when not null
    const char* esperado;
    int cursorEsperado;
    int bipesEsperados;
};

void PrintTo(const CasoTecla& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class NumEditTeclas : public NumEditTest, public ::testing::WithParamInterface<CasoTecla> {};

TEST_P(NumEditTeclas, KeyFilter) {
    const CasoTecla& caso = GetParam();
    edit->setDecimals(caso.decimais);
    focaEdit();
    edit->setText(QString::fromUtf8(caso.texto));
    if (caso.selecionados > 0) {
        edit->setSelection(caso.inicio, caso.selecionados);
    } else {
        edit->setCursorPosition(caso.inicio);
    }
    if (caso.areaDeTransferencia) {
        QApplication::clipboard()->setText(QString::fromUtf8(caso.areaDeTransferencia));
    }
    edit->bipes = 0;

    QTest::keyClick(edit, caso.tecla, caso.modificadores);

    EXPECT_EQ(s(edit->text()), caso.esperado);
    EXPECT_EQ(edit->cursorPosition(), caso.cursorEsperado);
    EXPECT_EQ(edit->bipes, caso.bipesEsperados);
    EXPECT_TRUE(edit->hasFocus());
}

constexpr Qt::KeyboardModifiers nenhum = Qt::NoModifier;
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

const CasoTecla casosDeTecla[] = {
    // A full decimal part.
    {"DigitAtTheEndOfFullDecimalsBeeps", 2, "12,34", 5, 0, Qt::Key_5, nenhum, nullptr, "12,34", 5,
     1},
    {"DigitInsideFullDecimalsPushesTheLastOut", 2, "12,34", 4, 0, Qt::Key_5, nenhum, nullptr,
     "12,35", 5, 0},
    {"DigitRightAfterTheSeparatorPushesTheLastOut", 2, "12,34", 3, 0, Qt::Key_5, nenhum, nullptr,
     "12,53", 4, 0},
    {"DigitInTheWholePartIsFree", 2, "12,34", 1, 0, Qt::Key_5, nenhum, nullptr, "152,34", 2, 0},
    {"DigitJustBeforeTheSeparatorIsFree", 2, "12,34", 2, 0, Qt::Key_5, nenhum, nullptr, "125,34", 3,
     0},
    {"DigitCompletesTheDecimals", 2, "12,3", 4, 0, Qt::Key_4, nenhum, nullptr, "12,34", 5, 0},
    {"DigitReplacesASelectionInFullDecimals", 2, "12,34", 3, 2, Qt::Key_9, nenhum, nullptr, "12,9",
     4, 0},
    {"BackspaceAtTheEndOfFullDecimals", 2, "12,34", 5, 0, Qt::Key_Backspace, nenhum, nullptr,
     "12,3", 4, 0},
    {"BackspaceInsideFullDecimalsAlsoDropsTheLast", 2, "12,34", 4, 0, Qt::Key_Backspace, nenhum,
     nullptr, "12,", 3, 0},
    {"PasteInsideFullDecimalsPushesTheLastOut", 2, "12,34", 4, 0, Qt::Key_V, ctrl, "7", "12,37", 5,
     0},
    {"PasteAtTheEndOfFullDecimalsBeeps", 2, "12,34", 5, 0, Qt::Key_V, ctrl, "7", "12,34", 5, 1},
    {"PasteWithRoomForDecimals", 2, "12,3", 4, 0, Qt::Key_V, ctrl, "4", "12,34", 5, 0},

    // The decimal separator.
    {"CommaRefusedWithoutDecimals", 0, "12", 2, 0, Qt::Key_Comma, nenhum, nullptr, "12", 2, 1},
    {"FullStopRefusedWithoutDecimals", 0, "12", 2, 0, Qt::Key_Period, nenhum, nullptr, "12", 2, 1},
    {"FullStopTypesTheComma", 2, "12", 2, 0, Qt::Key_Period, nenhum, nullptr, "12,", 3, 0},
    {"CommaJumpsPastTheExistingSeparator", 2, "12,34", 1, 0, Qt::Key_Comma, nenhum, nullptr,
     "12,34", 3, 0},
    {"FullStopJumpsToo", 2, "12,34", 0, 0, Qt::Key_Period, nenhum, nullptr, "12,34", 3, 0},
    {"CommaCutsWhatDoesNotFitTheDecimals", 2, "12345", 1, 0, Qt::Key_Comma, nenhum, nullptr, "1,23",
     2, 0},
    {"CommaWithFewDigitsAfterTheCaretCutsNothing", 2, "123", 1, 0, Qt::Key_Comma, nenhum, nullptr,
     "1,23", 2, 0},
    {"CommaReplacesTheWholeSelection", 2, "12,34", 0, 5, Qt::Key_Comma, nenhum, nullptr, ",", 1, 0},

    // The minus sign.
    {"MinusMakesNegative", 2, "15", 1, 0, Qt::Key_Minus, nenhum, nullptr, "-15", 2, 0},
    {"MinusMakesPositive", 2, "-15", 2, 0, Qt::Key_Minus, nenhum, nullptr, "15", 1, 0},
    {"MinusLeavesZeroAlone", 2, "0", 1, 0, Qt::Key_Minus, nenhum, nullptr, "0", 1, 0},
    {"MinusReplacesTheWholeSelection", 2, "15", 0, 2, Qt::Key_Minus, nenhum, nullptr, "-", 1, 0},
    {"MinusWithPartOfTheTextSelectedToggles", 2, "15,25", 3, 2, Qt::Key_Minus, nenhum, nullptr,
     "-15,25", 4, 0},
    {"MinusInFullDecimalsTogglesWithoutDroppingADigit", 2, "12,34", 4, 0, Qt::Key_Minus, nenhum,
     nullptr, "-12,34", 5, 0},
    {"DigitBeforeTheMinusBeeps", 2, "-15", 0, 0, Qt::Key_5, nenhum, nullptr, "-15", 0, 1},
    {"MinusBeforeTheMinusToggles", 2, "-15", 0, 0, Qt::Key_Minus, nenhum, nullptr, "15", 0, 0},

    // Other keys.
    {"LetterRefused", 2, "12", 2, 0, Qt::Key_A, nenhum, nullptr, "12", 2, 1},
    {"SpaceRefused", 2, "12", 2, 0, Qt::Key_Space, nenhum, nullptr, "12", 2, 1},
    {"EnterBeeps", 2, "12", 2, 0, Qt::Key_Return, nenhum, nullptr, "12", 2, 1},
    {"DeleteIsNotFiltered", 2, "-15", 0, 0, Qt::Key_Delete, nenhum, nullptr, "15", 0, 0},
    {"ArrowsAreNotFiltered", 2, "12,34", 5, 0, Qt::Key_Left, nenhum, nullptr, "12,34", 4, 0},
    {"HomeIsNotFiltered", 2, "12,34", 5, 0, Qt::Key_Home, nenhum, nullptr, "12,34", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Casos, NumEditTeclas, ::testing::ValuesIn(casosDeTecla),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(NumEditTest, TypedSequenceBuildsANumber) {
    focaEdit();
    QTest::keyClicks(edit, QStringLiteral("1234.5678"));
    EXPECT_EQ(s(edit->text()), "1234,56");
    EXPECT_EQ(edit->bipes, 2) << "the last two decimals had no room";
}

TEST_F(NumEditTest, WindowShortcutsComeBeforeKeysTheFilterWouldRefuse) {
    QAction zoom(&janela);
    zoom.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    janela.addAction(&zoom);
    QSignalSpy acionado(&zoom, &QAction::triggered);
    focaEdit();
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(acionado.count(), 1);
    EXPECT_EQ(edit->bipes, 0);
}

TEST_F(NumEditTest, EnteringResetsTheTextAndSelectsAll) {
    edit->setText(QStringLiteral("1.234,5"));
    QSignalSpy entrou(edit, &TNumEdit::entered);
    focaEdit();
    EXPECT_EQ(s(edit->text()), "1234,50");
    EXPECT_EQ(s(edit->selectedText()), "1234,50");
    EXPECT_EQ(entrou.count(), 1);
}

TEST_F(NumEditTest, FirstClickSelectsAllLaterClicksPlaceTheCaret) {
    edit->setValue(1234.5);
    const QPoint ponto(10, edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, ponto);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(s(edit->selectedText()), "1234,50");

    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, ponto);
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(NumEditTest, LeavingChecksTheRange) {
    const struct {
        double minimo;
        double maximo;
        const char* texto;
        bool passa;
    } casos[] = {
        {0, 0, "11", true}, {0, 0, "-99999", true}, {1, 10, "11", false}, {1, 10, "10", true},
        {1, 10, "1", true}, {1, 10, "0,5", false},  {-5, -1, "-3", true}, {-5, -1, "3", false},
        {1, 10, "", false}, {0, 10, "11", false},   {0, 10, "0", true},   {-1, 0, "1", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        SCOPED_TRACE(caso.minimo);
        SCOPED_TRACE(caso.maximo);
        outro->setFocus();
        ASSERT_TRUE(outro->hasFocus());
        edit->setMinValue(caso.minimo);
        edit->setMaxValue(caso.maximo);
        int chamadas = 0;
        TNumEdit* recebido = nullptr;
        edit->OnOutOfRange = [&](TNumEdit* controle) {
            ++chamadas;
            recebido = controle;
        };
        focaEdit();
        edit->setText(QString::fromUtf8(caso.texto));
        QSignalSpy entrou(edit, &TNumEdit::entered);
        QSignalSpy saiu(edit, &TNumEdit::exited);
        edit->bipes = 0;

        outro->setFocus();

        EXPECT_EQ(edit->bipes, 0);
        EXPECT_EQ(entrou.count(), 0) << "keeping the focus is no new visit";
        if (caso.passa) {
            EXPECT_TRUE(outro->hasFocus());
            EXPECT_EQ(saiu.count(), 1);
            EXPECT_EQ(chamadas, 0);
        } else {
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_FALSE(outro->hasFocus());
            EXPECT_EQ(saiu.count(), 0);
            EXPECT_EQ(chamadas, 1);
            EXPECT_EQ(recebido, edit);
            EXPECT_EQ(s(edit->text()), caso.texto) << "what was typed stays";
            EXPECT_EQ(edit->selectedText(), edit->text());
            // Once in range, the next try leaves.
            edit->setValue(5);
            edit->setMinValue(0);
            edit->setMaxValue(0);
            outro->setFocus();
            EXPECT_TRUE(outro->hasFocus());
            EXPECT_EQ(saiu.count(), 1);
        }
    }
}

TEST_F(NumEditTest, OutOfRangeWithoutHandlerBeepsAndKeepsTheFocus) {
    edit->setMinValue(1);
    edit->setMaxValue(10);
    focaEdit();
    edit->setText(QStringLiteral("11"));
    edit->bipes = 0;
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->bipes, 1);

    edit->setText(QStringLiteral("7"));
    QSignalSpy saiu(edit, &TNumEdit::exited);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(outro->hasFocus());
    EXPECT_EQ(saiu.count(), 1);
}

TEST_F(NumEditTest, SwitchingWindowsIsNeitherLeavingNorEntering) {
    edit->setMinValue(1);
    edit->setMaxValue(10);
    int chamadas = 0;
    edit->OnOutOfRange = [&](TNumEdit*) {
        ++chamadas;
    };
    focaEdit();
    edit->setText(QStringLiteral("11"));
    edit->setCursorPosition(1);
    QSignalSpy entrou(edit, &TNumEdit::entered);
    QSignalSpy saiu(edit, &TNumEdit::exited);

    QFocusEvent fora(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edit, &fora);
    QFocusEvent dentro(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edit, &dentro);

    EXPECT_EQ(chamadas, 0);
    EXPECT_EQ(saiu.count(), 0);
    EXPECT_EQ(entrou.count(), 0);
    EXPECT_EQ(s(edit->text()), "11") << "the text is not reset";
}

// Columns and darkest grey of what was drawn inside the frame.
struct Tinta {
    int esquerda = -1;
    int direita = -1;
    int cinzaMinimo = 255;
};

Tinta tintaDe(QWidget* w) {
    const QImage imagem = w->grab().toImage();
    const int inset = 4;
    Tinta tinta;
    for (int x = inset; x < imagem.width() - inset; ++x) {
        for (int y = inset; y < imagem.height() - inset; ++y) {
            const int cinza = qGray(imagem.pixel(x, y));
            tinta.cinzaMinimo = qMin(tinta.cinzaMinimo, cinza);
            if (cinza < 128) {
                if (tinta.esquerda < 0) {
                    tinta.esquerda = x;
                }
                tinta.direita = x;
            }
        }
    }
    return tinta;
}

TEST_F(NumEditTest, UnfocusedDrawsTheDisplayTextAtItsAlignment) {
    QFont fonte = edit->font();
    fonte.setPixelSize(24);
    edit->setFont(fonte);
    edit->setFixedSize(300, 40);
    edit->setValue(1234567.5);
    ASSERT_FALSE(edit->hasFocus());
    const QFontMetrics medidas(fonte);
    const int largura = medidas.horizontalAdvance(edit->displayText());
    ASSERT_GT(largura - medidas.horizontalAdvance(edit->text()), 6)
        << "the separators must be told apart by width";

    const struct {
        Qt::Alignment alinhamento;
        const char* nome;
    } casos[] = {{Qt::AlignRight, "right"}, {Qt::AlignLeft, "left"}, {Qt::AlignHCenter, "centre"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        edit->setAlignment(caso.alinhamento | Qt::AlignVCenter);
        const Tinta tinta = tintaDe(edit);
        ASSERT_GE(tinta.esquerda, 0) << "nothing drawn";
        EXPECT_NEAR(tinta.direita - tinta.esquerda + 1, largura, 4);
        if (caso.alinhamento == Qt::AlignRight) {
            EXPECT_GT(tinta.direita, edit->width() - 12);
        } else if (caso.alinhamento == Qt::AlignLeft) {
            EXPECT_LT(tinta.esquerda, 12);
        } else {
            EXPECT_NEAR((tinta.esquerda + tinta.direita) / 2, edit->width() / 2, 4);
        }
    }

    const int cinzaHabilitado = tintaDe(edit).cinzaMinimo;
    edit->setEnabled(false);
    const int cinzaDesabilitado = tintaDe(edit).cinzaMinimo;
    EXPECT_GT(cinzaDesabilitado, cinzaHabilitado + 50) << "grey when disabled";
    EXPECT_LT(cinzaDesabilitado, 250) << "still drawn when disabled";
}

} // namespace
