#include "C_Global_Form7.h"
#include "C_Print_Form7.h"
#include "ChamadaProtegida.h"
#include "ParadasDoTab.h"
#include "QtPrinters.h"
#include "ServicoMensagens.h"
#include "SilentAbort.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

void mostraAtiva(QWidget& janela) {
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
}

// A base window with two edits, a memo between them, a rich-text memo and a grid of three
// columns.
struct JanelaComCampos : TCF_Global_Form7 {
    JanelaComCampos() {
        auto* layout = new QVBoxLayout(areaCliente());
        primeiro = new QLineEdit(areaCliente());
        memo = new QPlainTextEdit(areaCliente());
        ultimo = new QLineEdit(areaCliente());
        memoRico = new QTextEdit(areaCliente());
        grade = new QTableView(areaCliente());
        modelo.setRowCount(2);
        modelo.setColumnCount(3);
        grade->setModel(&modelo);
        for (QWidget* w :
             std::initializer_list<QWidget*>{primeiro, memo, ultimo, memoRico, grade}) {
            layout->addWidget(w);
        }
    }
    QLineEdit* primeiro;
    QPlainTextEdit* memo;
    QLineEdit* ultimo;
    QTextEdit* memoRico;
    QTableView* grade;
    QStandardItemModel modelo;
};

TEST(FormularioBase, EnterMovesToTheNextFieldAndAcrossTheGridsColumns) {
    JanelaComCampos janela;
    mostraAtiva(janela);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("<Inserir um Título>"));
    janela.primeiro->setFocus();
    QTest::keyClick(janela.primeiro, Qt::Key_Return);
    EXPECT_TRUE(janela.memo->hasFocus());
    QTest::keyClicks(janela.memo, QStringLiteral("abc"));
    QTest::keyClick(janela.memo, Qt::Key_Return);
    EXPECT_TRUE(janela.ultimo->hasFocus());
    EXPECT_EQ(janela.memo->toPlainText(), QStringLiteral("abc")) << "Enter never reaches a memo";

    janela.grade->setFocus();
    janela.grade->setCurrentIndex(janela.modelo.index(1, 1));
    QTest::keyClick(janela.grade, Qt::Key_Return);
    EXPECT_EQ(janela.grade->currentIndex(), janela.modelo.index(1, 2));
    QTest::keyClick(janela.grade, Qt::Key_Enter);
    EXPECT_EQ(janela.grade->currentIndex(), janela.modelo.index(1, 0))
        << "from the last column to the first";
    EXPECT_TRUE(janela.grade->hasFocus());
}

QString textoDe(QWidget* campo) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(campo)) {
        return memo->toPlainText();
    }
    if (auto* memo = qobject_cast<QTextEdit*>(campo)) {
        return memo->toPlainText();
    }
    return qobject_cast<QLineEdit*>(campo)->text();
}

TEST(FormularioBase, CtrlEnterBreaksTheLineInAMemoAndMovesOnElsewhere) {
    JanelaComCampos janela;
    mostraAtiva(janela);
    struct Caso {
        const char* nome;
        QWidget* campo;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        QString texto;   // after typing "12", the key and "13"
        QWidget* focado; // after the key
    };
    const Caso casos[] = {
        {"memo", janela.memo, Qt::Key_Return, Qt::ControlModifier, "12\n13", janela.memo},
        {"rich-text memo, keypad", janela.memoRico, Qt::Key_Enter,
         Qt::ControlModifier | Qt::KeypadModifier, "12\n13", janela.memoRico},
        {"single-line edit", janela.primeiro, Qt::Key_Return, Qt::ControlModifier, "1213",
         janela.memo},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (QWidget* w :
             std::initializer_list<QWidget*>{janela.primeiro, janela.memo, janela.memoRico}) {
            QMetaObject::invokeMethod(w, "clear");
        }
        caso.campo->setFocus();
        QTest::keyClicks(caso.campo, QStringLiteral("12"));
        QTest::keyClick(caso.campo, caso.tecla, caso.modificadores);
        EXPECT_EQ(QApplication::focusWidget(), caso.focado);
        caso.campo->setFocus();
        QTest::keyClicks(caso.campo, QStringLiteral("13"));
        EXPECT_EQ(textoDe(caso.campo), caso.texto);
    }
}

// Tab walks the window's fields one by one, through each memo without typing into it, whatever
// the memo's own setting: the window decides, so a screen that forgets it still behaves.
TEST(FormularioBase, TabLeavesEveryMemo) {
    JanelaComCampos janela;
    mostraAtiva(janela);
    const QList<QWidget*> adiante{janela.memo, janela.ultimo, janela.memoRico, janela.grade};
    EXPECT_EQ(testsupport::paradasDoTab(janela.primeiro, 4), adiante);
    const QList<QWidget*> memos{janela.memo, janela.memoRico};
    ASSERT_EQ(testsupport::memosDaJanela(&janela), memos);
    for (QWidget* memo : memos) {
        EXPECT_EQ(testsupport::tabPresoNoMemo(memo), QString()) << memo->metaObject()->className();
    }
}

// A report screen whose code field resets itself to 0 with a warning when the code is unknown,
// and whose view handler records what it saw.
struct TelaDeRelatorio : TCF_Print_Form7 {
    TelaDeRelatorio() {
        codigo = new QLineEdit(areaCliente());
        outro = new QLineEdit(areaCliente());
        auto* layout = new QVBoxLayout(areaCliente());
        layout->addWidget(codigo);
        layout->addWidget(outro);
        conectaSaida(codigo, [this] {
            if (codigo->text() == QLatin1String("999")) {
                ServicoMensagens::aviso(QStringLiteral("Código não cadastrado!"));
                codigo->setText(QStringLiteral("0"));
                throw SilentAbort();
            }
        });
    }
    void B_VisualizaClick(QObject* sender) override {
        TCF_Print_Form7::B_VisualizaClick(sender);
        vistos << codigo->text();
        porBotao << (sender == B_Visualiza ? QStringLiteral("visualiza")
                                           : QStringLiteral("imprime"));
        if (aoVisualizar) {
            aoVisualizar();
        }
    }
    QLineEdit* codigo;
    QLineEdit* outro;
    QStringList vistos;
    QStringList porBotao;
    std::function<void()> aoVisualizar;
};

class JanelaDeRelatorio : public ::testing::Test {
protected:
    void SetUp() override {
        ServicoMensagens::substitui(
            [this](TipoMensagem, const QString& texto, QWidget*) { mensagens << texto; });
    }
    void TearDown() override { ServicoMensagens::substitui({}); }
    QStringList mensagens;
};

TEST_F(JanelaDeRelatorio, TheFieldBeingLeftIsCheckedBeforeTheReportIsMade) {
    TelaDeRelatorio tela;
    mostraAtiva(tela);
    tela.codigo->setFocus();
    tela.codigo->setText(QStringLiteral("999"));
    QTest::mouseClick(tela.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Código não cadastrado!")});
    EXPECT_EQ(tela.vistos, QStringList{QStringLiteral("0")}) << "made with what the check left";
    EXPECT_FALSE(tela.BotaoClicado);
}

TEST_F(JanelaDeRelatorio, ASecondClickWhileOneRunsIsIgnored) {
    TelaDeRelatorio tela;
    mostraAtiva(tela);
    tela.aoVisualizar = [&] {
        EXPECT_TRUE(tela.BotaoClicado);
        tela.B_Visualiza->click();
        tela.B_Imprime->click();
    };
    tela.B_Visualiza->click();
    EXPECT_EQ(tela.vistos.size(), 1);
    tela.aoVisualizar = {};
    tela.EventoImprimeFilho = [&](QObject* sender) {
        tela.B_VisualizaClick(sender);
    };
    tela.B_Imprime->click();
    EXPECT_EQ(tela.porBotao, (QStringList{"visualiza", "imprime"}))
        << "the handler tells the buttons apart";
}

TEST_F(JanelaDeRelatorio, AFailingHandlerIsShownAndTheNextClickWorks) {
    TelaDeRelatorio tela;
    mostraAtiva(tela);
    tela.aoVisualizar = [] {
        throw std::runtime_error("ORA-00942: table or view does not exist");
    };
    tela.B_Visualiza->click();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("ORA-00942: table or view does not exist")});
    EXPECT_FALSE(tela.BotaoClicado);
    tela.aoVisualizar = [] {
        throw SilentAbort();
    };
    tela.B_Visualiza->click();
    EXPECT_EQ(mensagens.size(), 1) << "a silent abort shows nothing";
    tela.aoVisualizar = {};
    tela.B_Visualiza->click();
    EXPECT_EQ(tela.vistos.size(), 3);
}

TEST_F(JanelaDeRelatorio, TheLeaveCheckRunsWhenTheFocusMovesWithinTheWindowOnly) {
    TelaDeRelatorio tela;
    mostraAtiva(tela);
    tela.codigo->setFocus();
    tela.codigo->setText(QStringLiteral("999"));

    QMenu menu(&tela);
    menu.addAction(QStringLiteral("Colar"));
    menu.popup(tela.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.close();
    EXPECT_EQ(mensagens, QStringList{}) << "a pop-up menu does not leave the field";

    QWidget outraJanela;
    mostraAtiva(outraJanela);
    mostraAtiva(tela);
    EXPECT_EQ(mensagens, QStringList{}) << "another window taking the focus does not either";
    EXPECT_TRUE(tela.codigo->hasFocus());

    QTest::keyClick(tela.codigo, Qt::Key_Tab);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Código não cadastrado!")});
    EXPECT_EQ(tela.codigo->text(), QStringLiteral("0"));
}

// Each toolbar button has the height its icon and caption ask for, and the strip holds it whole:
// no caption is cut at its foot.
TEST_F(JanelaDeRelatorio, TheToolbarShowsEachCaptionWhole) {
    TelaDeRelatorio tela;
    mostraAtiva(tela);
    for (QToolButton* botao : {tela.B_Visualiza, tela.B_Imprime, tela.B_Sair}) {
        SCOPED_TRACE(botao->text().toStdString());
        EXPECT_GE(botao->height(), botao->sizeHint().height());
        EXPECT_GE(botao->width(), botao->sizeHint().width());
        const QRect noPainel(botao->mapTo(tela.Panel_ToolBar, QPoint(0, 0)), botao->size());
        EXPECT_TRUE(tela.Panel_ToolBar->rect().contains(noPainel))
            << noPainel.bottom() << " below " << tela.Panel_ToolBar->height();
        const QRect naJanela(botao->mapTo(&tela, QPoint(0, 0)), botao->size());
        EXPECT_LE(naJanela.bottom(), tela.areaCliente()->mapTo(&tela, QPoint(0, 0)).y())
            << "above the client area";
    }
}

TEST_F(JanelaDeRelatorio, SairClosesTheWindow) {
    TelaDeRelatorio tela;
    mostraAtiva(tela);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Relatorio"));
    EXPECT_FALSE(tela.windowFlags() & Qt::WindowMinimizeButtonHint);
    tela.B_Sair->click();
    EXPECT_FALSE(tela.isVisible());
}

} // namespace
