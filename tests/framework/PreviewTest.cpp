#include "DialogoImpressao.h"
#include "ExecucaoModal.h"
#include "NumEdit.h"
#include "SaidaRelatorio.h"
#include "U_Preview7.h"
#include "platform/report/ReportViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using platform::report::Page;
using platform::report::PageItem;
using platform::report::PageSink;
using platform::report::ReportViewer;

namespace {

// Five A4 pages, and a count of how often the report was generated; the test body runs while
// the preview is open, in place of the user.
class Visualizacao : public ::testing::Test {
protected:
    void abre(const std::function<void(TCF_Preview7&)>& usuario) {
        ExecucaoModal::substitui([&](QWidget* janela) {
            janela->show();
            QApplication::setActiveWindow(janela);
            ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
            usuario(*static_cast<TCF_Preview7*>(janela));
        });
        TCF_Preview7 preview;
        preview.Execute([this](PageSink& sink) {
            ++geracoes;
            for (int n = 1; n <= 5; ++n) {
                Page page;
                page.number = n;
                PageItem texto;
                texto.text = QStringLiteral("Página %1").arg(n);
                texto.box = {10, 10, 50, 5};
                page.items.push_back(texto);
                sink.addPage(page);
            }
        });
        ExecucaoModal::substitui({});
    }
    int geracoes = 0;
};

TEST_F(Visualizacao, GeneratesOnceWhenThePageFieldFirstGetsTheFocus) {
    abre([&](TCF_Preview7& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Visualização"));
        EXPECT_TRUE(p.NumEdit1->hasFocus());
        EXPECT_TRUE(p.Executed);
        EXPECT_EQ(p.ppViewer1->pageCount(), 5);
        EXPECT_EQ(p.L_Status->text(), QStringLiteral("Página 1 de 5"));
        for (int item = 0; item < p.AdrockComboBox1->count(); ++item) {
            p.AdrockComboBox1Change(item);
            EXPECT_TRUE(p.NumEdit1->hasFocus()) << "a zoom sends the focus back to the page field";
        }
        p.Irparapgina1->trigger();
    });
    EXPECT_EQ(geracoes, 1);
}

TEST_F(Visualizacao, TheNineZoomItemsSetTheViewer) {
    abre([](TCF_Preview7& p) {
        ASSERT_EQ(p.AdrockComboBox1->count(), 9);
        EXPECT_EQ(p.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
        struct Caso {
            int item;
            ReportViewer::ZoomSetting ajuste;
            int percentual; // -1: whatever fits
        };
        const Caso casos[] = {{1, ReportViewer::ZoomSetting::WholePage, -1},
                              {2, ReportViewer::ZoomSetting::Percentage, 100},
                              {3, ReportViewer::ZoomSetting::Percentage, 10},
                              {6, ReportViewer::ZoomSetting::Percentage, 75},
                              {8, ReportViewer::ZoomSetting::Percentage, 150},
                              {0, ReportViewer::ZoomSetting::PageWidth, -1}};
        for (const Caso& caso : casos) {
            p.AdrockComboBox1Change(caso.item);
            EXPECT_EQ(p.ppViewer1->zoomSetting(), caso.ajuste) << caso.item;
            if (caso.percentual > 0) {
                EXPECT_EQ(p.ppViewer1->zoomPercentage(), caso.percentual);
            }
        }
    });
}

TEST_F(Visualizacao, ThePageFieldAndTheButtonsMoveTogether) {
    abre([](TCF_Preview7& p) {
        p.NumEdit1->selectAll();
        QTest::keyClicks(p.NumEdit1, QStringLiteral("3"));
        QTest::keyClick(p.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 3);
        EXPECT_EQ(p.NumEdit1->Value(), 3);
        QTest::mouseClick(p.SpeedButton5, Qt::LeftButton);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 4);
        EXPECT_EQ(p.NumEdit1->Value(), 4);
        QTest::keyClick(p.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        QTest::keyClick(p.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 5);
    });
}

TEST_F(Visualizacao, PageDownAtTheBottomOfTheLastPageStaysThereAndGoesToItsTop) {
    abre([](TCF_Preview7& p) {
        p.AdrockComboBox1Change(8); // 150%: taller than the window, so the page scrolls
        QScrollBar* barra = p.ppViewer1->verticalScrollBar();
        ASSERT_GT(barra->maximum(), 0);
        QTest::keyClick(p.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(p.NumEdit1, Qt::Key_End);
        EXPECT_EQ(barra->value(), barra->maximum());
        QTest::keyClick(p.NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 5);
        EXPECT_EQ(barra->value(), 0);
        QTest::keyClick(p.NumEdit1, Qt::Key_PageUp);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 4)
            << "Page Up at the top goes to the previous page's end";
        EXPECT_EQ(barra->value(), barra->maximum());
        const int antes = barra->value();
        QTest::keyClick(p.NumEdit1, Qt::Key_Up);
        EXPECT_EQ(barra->value(), antes - barra->singleStep());
    });
}

// The preview's big buttons show their captions whole under their icons, inside the toolbar.
TEST_F(Visualizacao, TheToolbarShowsEachCaptionWhole) {
    abre([](TCF_Preview7& preview) {
        for (QToolButton* botao : {preview.B_Sair, preview.B_Imprime}) {
            SCOPED_TRACE(botao->text().toStdString());
            EXPECT_GE(botao->height(), botao->sizeHint().height());
            EXPECT_GE(botao->width(), botao->sizeHint().width());
            const QRect naBarra(botao->mapTo(preview.ToolBar1, QPoint(0, 0)), botao->size());
            EXPECT_TRUE(preview.ToolBar1->rect().contains(naBarra))
                << naBarra.bottom() << " below " << preview.ToolBar1->height();
        }
        preview.close();
    });
}

TEST_F(Visualizacao, EscapeClosesTheWindow) {
    bool fechou = false;
    abre([&](TCF_Preview7& p) {
        QTest::keyClick(p.NumEdit1, Qt::Key_Escape);
        fechou = !p.isVisible();
    });
    EXPECT_TRUE(fechou);
}

// The print job carries the report's document name, printed from the window's button or from
// the preview.
TEST(SaidaDoRelatorio, ThePrintJobIsNamedAfterTheReportAndTheButtonChoosesTheOutput) {
    platform::data::DataSet umaLinha({{QStringLiteral("N"), platform::data::FieldType::Int32}},
                                     {platform::data::Value::int32(1)});
    platform::report::Report relatorio;
    relatorio.pipeline = &umaLinha;
    relatorio.detail.heightMm = 5;
    QStringList nomes;
    DialogoImpressao::substitui([&](QPrinter& impressora, QWidget*) {
        nomes << impressora.docName();
        return false;
    });
    ExecucaoModal::substitui([](QWidget* janela) {
        janela->show();
        static_cast<TCF_Preview7*>(janela)->B_ImprimeClick();
    });
    for (const QString& nome : {QStringLiteral("Report"), QStringLiteral("Mapa de abate")}) {
        relatorio.documentName = nome;
        SaidaRelatorio::imprime(relatorio, nullptr);
        SaidaRelatorio::visualiza(relatorio, nullptr);
        EXPECT_EQ(nomes, (QStringList{nome, nome}));
        nomes.clear();
    }

    // By the button pressed: Imprime prints only; Visualiza previews, then the after-step.
    QStringList passos;
    ExecucaoModal::substitui([&](QWidget*) { passos << QStringLiteral("prévia"); });
    for (const bool imprimir : {true, false}) {
        SaidaRelatorio::porBotao(relatorio, nullptr, imprimir,
                                 [&] { passos << QStringLiteral("depois"); });
    }
    EXPECT_EQ(nomes, QStringList{QStringLiteral("Mapa de abate")});
    EXPECT_EQ(passos, (QStringList{"prévia", "depois"}));
    ExecucaoModal::substitui({});
    DialogoImpressao::substitui({});
}

} // namespace
