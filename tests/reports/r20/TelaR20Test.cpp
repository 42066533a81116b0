// The R20 screen over the small plant: its defaults, key lists, checks, the report it prints
// (one page per order with its inputs), the header's texts and the signature lines.
#include "CamposDeCodigo.h"
#include "ChamadaProtegida.h"
#include "NumEdit.h"
#include "ConferePaginas.h"
#include "PaginasModelo.h"
#include "ParadasDoTab.h"
#include "PlantaMinimaR20.h"
#include "SessaoDeTeste.h"
#include "U_Global_Library.h"
#include "U_RRastreabilidadeSinteseDesossaV7.h"
#include "platform/data/Query.h"
#include "platform/report/ReportGenerator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform::report;
using testsupport::TempDatabase;
using testsupport::textoQueComeca;

namespace {

class TelaR20 : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TempDatabase>(TempDatabase::Content::ProductSchema);
        testesr20::criaPlantaMinima(*db);
        sessao = std::make_unique<SessaoDeTeste>(*db, QStringLiteral("korva"), QStringLiteral("1"),
                                                 QDateTime(testesr20::kDia, QTime(10, 30)));
        tela = std::make_unique<TF_RRastreabilidadeSinteseDesossaV7>();
        tela->show();
    }
    void TearDown() override {
        tela.reset();
        sessao.reset();
    }

    // A key list of the session, in order.
    QStringList chave(int numero) {
        platform::data::Query q(&Global_Library->DBXConnection);
        q.setSql(QStringLiteral("SELECT NUMERO, CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = %1 "
                                "ORDER BY NUMERO, CARACTER")
                     .arg(numero));
        q.open();
        QStringList valores;
        for (qsizetype r = 0; r < q.result().recordCount(); ++r) {
            valores << (q.result().value(r, 0).isNull() ? q.result().value(r, 1).toString()
                                                        : q.result().value(r, 0).toString());
        }
        return valores;
    }
    // The rows of the report's data, as OP|CODIGO_PRODUTO|PESO.
    QStringList producao() {
        QStringList linhas;
        const auto& d = tela->cds_Relatorio;
        for (qsizetype r = 0; r < d.recordCount(); ++r) {
            linhas
                << QStringLiteral("%1|%2|%3")
                       .arg(d.value(r, d.requireField(QStringLiteral("OP"))).toString(),
                            d.value(r, d.requireField(QStringLiteral("CODIGO_PRODUTO"))).toString(),
                            d.value(r, d.requireField(QStringLiteral("PESO"))).toString());
        }
        return linhas;
    }
    std::vector<Page> gera() {
        tela->PreparaRelatorio();
        return testsupport::geraPaginas(tela->ppRelatorio);
    }

    std::unique_ptr<TempDatabase> db;
    std::unique_ptr<SessaoDeTeste> sessao;
    std::unique_ptr<TF_RRastreabilidadeSinteseDesossaV7> tela;
};

TEST_F(TelaR20, OpensWithTheDefaultsOfItsFilters) {
    EXPECT_EQ(tela->windowTitle(),
              QStringLiteral("R20 - Rastreabilidade - Sintese de Produção (Desossa)"));
    EXPECT_EQ(tela->dblLinhaProducao->currentText(), QStringLiteral("<Todas>"));
    EXPECT_EQ(tela->dblLinhaProducao->itemText(1), QStringLiteral("1 - DESOSSA"));
    EXPECT_EQ(tela->dtDataInicio->date(), testesr20::kDia);
    EXPECT_EQ(tela->dtDataAbateFim->date(), testesr20::kDia.addDays(-1));
    EXPECT_EQ(tela->filtrarDataProducao, 1);
    EXPECT_EQ(tela->filtrarDataAbate, 0);
    EXPECT_FALSE(tela->dtDataAbateInicio->isEnabled());
    EXPECT_TRUE(tela->ChkOpsSemSaida->isChecked());
    EXPECT_TRUE(tela->ChkOpsSemSaida->isHidden());
    EXPECT_EQ(tela->lblOrdemProducao->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(tela->txtProduto->text(), QStringLiteral("<Todos>"));
}

// Each date field is one stop of the tab order, both ways: Tab crosses the production-date row
// in three presses; inside a field, typing still fills the day, the month and the year in turn.
TEST_F(TelaR20, TabLeavesADateFieldAtOnceAndTypingStillWalksItsParts) {
    const QList<QWidget*> adiante{tela->dtDataFim, tela->cbFiltrarDataProducao,
                                  tela->cbFiltrarDataAbate};
    EXPECT_EQ(testsupport::paradasDoTab(tela->dtDataInicio, 3), adiante);
    const QList<QWidget*> atras{tela->cbFiltrarDataProducao, tela->dtDataFim, tela->dtDataInicio};
    EXPECT_EQ(testsupport::paradasDoTab(tela->cbFiltrarDataAbate, 3, true), atras);

    ASSERT_EQ(testsupport::paradasDoTab(tela->dblLinhaProducao, 1),
              QList<QWidget*>{tela->dtDataInicio});
    QTest::keyClicks(tela->dtDataInicio, QStringLiteral("05112025"));
    EXPECT_EQ(tela->dtDataInicio->date(), QDate(2025, 11, 5));
    EXPECT_EQ(QApplication::focusWidget(), tela->dtDataInicio);
    // The arrow keys move between the parts: Ctrl+Left selects the month, Right steps into the
    // year, where Up counts.
    QTest::keyClick(tela->dtDataInicio, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(tela->dtDataInicio->currentSection(), QDateTimeEdit::MonthSection);
    QTest::keyClicks(tela->dtDataInicio, QStringLiteral("03"));
    QTest::keyClick(tela->dtDataInicio, Qt::Key_Right);
    QTest::keyClick(tela->dtDataInicio, Qt::Key_Up);
    EXPECT_EQ(tela->dtDataInicio->date(), QDate(2026, 3, 5));
    EXPECT_EQ(QApplication::focusWidget(), tela->dtDataInicio);
}

// Tab leaves each of the three memos, both ways, without a tab typed into it.
TEST_F(TelaR20, TabLeavesEachMultiLineField) {
    const QList<QWidget*> memos{tela->edtOrdemProducao, tela->edtDestinos, tela->edtObservacao};
    ASSERT_EQ(testsupport::memosDaJanela(tela.get()), memos);
    for (QWidget* memo : memos) {
        EXPECT_EQ(testsupport::tabPresoNoMemo(memo), QString());
    }
}

// A code reads as typed, without a thousands separator, in the plant's locale and in C.
TEST_F(TelaR20, CodeFieldsShowNoThousandsSeparator) {
    const std::vector<std::pair<TNumEdit*, QString>> campos = {{tela->edtProduto, QStringLiteral("2001")}};
    testsupport::esperaCodigosSemSeparador(campos);
}

// The run writes the four key lists: the period's orders (or the typed ones, each once), the
// checked piece types, the destinations as typed lines, and the orders without output.
TEST_F(TelaR20, TheRunWritesTheFourKeyLists) {
    struct Caso {
        const char* nome;
        const char* ordens;
        const char* destinos;
        bool traseiro, ponta, dianteiro;
        QStringList chave1, chave2, chave3;
        int filtrarTipoPeca;
    };
    const QStringList periodo{"100", "101", "200", "300"};
    const Caso casos[] = {
        {"padrao", "", "", true, true, true, periodo, {"1", "2", "3"}, {}, 1},
        {"so zero", "0", "", true, true, true, periodo, {"1", "2", "3"}, {}, 1},
        {"digitadas",
         "101\n\n100\n101",
         " MI \n\nUE",
         true,
         true,
         false,
         {"100", "101"},
         {"1", "2"},
         {"MI", "UE"},
         1},
        // Each piece type unticked alone takes its own code out, and only it.
        {"sem traseiro", "", "", false, true, true, periodo, {"2", "3"}, {}, 1},
        {"sem ponta de agulha", "", "", true, false, true, periodo, {"1", "3"}, {}, 1},
        {"nenhum tipo", "", "", false, false, false, periodo, {}, {}, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        tela->edtOrdemProducao->setPlainText(QString::fromLatin1(caso.ordens));
        tela->edtDestinos->setPlainText(QString::fromLatin1(caso.destinos));
        tela->cbTraseiro->setChecked(caso.traseiro);
        tela->cbPontaAgulha->setChecked(caso.ponta);
        tela->cbDianteiro->setChecked(caso.dianteiro);
        tela->PreparaRelatorio();
        EXPECT_EQ(chave(1), caso.chave1);
        EXPECT_EQ(chave(2), caso.chave2);
        EXPECT_EQ(chave(3), caso.chave3);
        EXPECT_EQ(chave(4), QStringList{QStringLiteral("102")});
        EXPECT_EQ(tela->filtrarTipoPeca, caso.filtrarTipoPeca);
    }
}

// An order typed twice is one order: its production is not counted twice.
TEST_F(TelaR20, AnOrderTypedTwiceCountsOnce) {
    tela->edtOrdemProducao->setPlainText(QStringLiteral("100\n100"));
    tela->PreparaRelatorio();
    EXPECT_EQ(producao(), (QStringList{QStringLiteral("100|502|250"), QStringLiteral("100|501|18"),
                                       QStringLiteral("102|501|0")}));
}

// An unknown product is an error box; the code stays and the label keeps its text.
TEST_F(TelaR20, AnUnknownProductKeepsItsCode) {
    tela->edtProduto->setValue(501);
    tela->edtProdutoExit();
    EXPECT_EQ(tela->txtProduto->text(), QStringLiteral("PICANHA"));
    tela->edtProduto->setValue(999);
    EXPECT_FALSE(chamadaProtegida([this] { tela->edtProdutoExit(); }, tela.get()))
        << "the check ends quietly";
    EXPECT_EQ(sessao->mensagens,
              QStringList{QStringLiteral("ATENÇÃO! Produto não localizado. Por favor verifique.")});
    EXPECT_EQ(tela->edtProduto->Value(), 999);
    EXPECT_EQ(tela->txtProduto->text(), QStringLiteral("PICANHA"));
}

// A product of 0 or less is no product filter: "<Todos>" at once, with no lookup (a product
// whose code reads "-5" would otherwise be found) and no message.
TEST_F(TelaR20, AProductOfZeroOrLessIsEveryProduct) {
    db->exec({"INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) "
              "VALUES (90, '-5', 'CODIGO NEGATIVO')"});
    for (const double produto : {-5.0, -1.0, 0.0}) {
        SCOPED_TRACE(produto);
        tela->edtProduto->setValue(501);
        tela->edtProdutoExit();
        ASSERT_EQ(tela->txtProduto->text(), QStringLiteral("PICANHA"));
        tela->edtProduto->setValue(produto);
        EXPECT_TRUE(chamadaProtegida([this] { tela->edtProdutoExit(); }, tela.get()));
        EXPECT_EQ(tela->txtProduto->text().toStdString(), "<Todos>");
        EXPECT_EQ(tela->edtProduto->Value(), produto) << "the code stays as typed";
    }
    EXPECT_TRUE(sessao->mensagens.isEmpty())
        << sessao->mensagens.join(QLatin1Char('\n')).toStdString();
}

// Every order begins a page, with its own inputs above its production; the order without
// output gets its page with zero totals and its inputs.
TEST_F(TelaR20, OnePagePerOrderWithItsInputs) {
    const std::vector<Page> paginas = gera();
    ASSERT_EQ(paginas.size(), 4u);
    const QStringList entradas[] = {
        {QStringLiteral("1001 - TRASEIRO INTEIRO"), QStringLiteral("TRASEIRO")},
        {QStringLiteral("DIANTEIRO")},
        {QStringLiteral("1001 - TRASEIRO INTEIRO")},
        {}};
    const char* ordens[] = {"100", "101", "102", "200"};
    for (std::size_t p = 0; p < paginas.size(); ++p) {
        SCOPED_TRACE(ordens[p]);
        const Page& pagina = paginas[p];
        const auto* titulo = testsupport::textoQueComeca(pagina, QStringLiteral("Entradas"));
        const auto* colunas = testsupport::textoQueComeca(pagina, QStringLiteral("Volume (cx)"));
        ASSERT_NE(titulo, nullptr);
        ASSERT_NE(colunas, nullptr);
        EXPECT_LT(titulo->box.y, colunas->box.y) << "the inputs stand above the production";
        for (const QString& entrada : entradas[p]) {
            const auto* linha = testsupport::textoQueComeca(pagina, entrada);
            ASSERT_NE(linha, nullptr) << entrada.toStdString();
            EXPECT_LT(linha->box.y, colunas->box.y);
        }
        int ordensNaPagina = 0;
        for (const PageItem& item : pagina.items) {
            ordensNaPagina +=
                item.kind == PageItem::Kind::Text && item.text == QString::fromLatin1(ordens[p]);
        }
        EXPECT_GE(ordensNaPagina, 1);
    }
    // The order without output prints its zero total.
    EXPECT_NE(testsupport::textoQueComeca(paginas[2], QStringLiteral("TOTAL")), nullptr);
}

// Runs of one window with other orders print, each, what a window of its own prints for those
// orders: what was read for a run never stands in for the next one's.
TEST_F(TelaR20, RunsWithOtherOrdersPrintWhatEachPrintsInAWindowOfItsOwn) {
    auto textos = [](const std::vector<Page>& paginas) {
        QStringList lidos;
        for (std::size_t p = 0; p < paginas.size(); ++p) {
            for (const PageItem& item : paginas[p].items) {
                if (item.kind == PageItem::Kind::Text) {
                    lidos << QStringLiteral("%1:%2").arg(p).arg(item.text);
                }
            }
        }
        return lidos;
    };
    const char* const corridas[] = {"100\n101", "102\n200", "100\n200", "101"};
    std::vector<QStringList> naMesma;
    for (const char* ordens : corridas) {
        tela->edtOrdemProducao->setPlainText(QString::fromLatin1(ordens));
        naMesma.push_back(textos(gera()));
    }
    tela.reset();
    for (std::size_t i = 0; i < std::size(corridas); ++i) {
        SCOPED_TRACE(corridas[i]);
        tela = std::make_unique<TF_RRastreabilidadeSinteseDesossaV7>();
        tela->show();
        tela->edtOrdemProducao->setPlainText(QString::fromLatin1(corridas[i]));
        const QStringList sozinha = textos(gera());
        EXPECT_FALSE(sozinha.isEmpty());
        EXPECT_EQ(naMesma[i], sozinha);
    }
}

// Each order's inputs print in one list only: without the grouping box the list by input
// (its "Certificado" heading), with it the list by piece type and habilitation (its
// "Habilitação" heading and "TOTAL GERAL"), never both, on every page; the order without output
// (page 3) lists its input once, under the list's own description.
TEST_F(TelaR20, TheInputsPrintInTheListTheGroupingBoxChooses) {
    for (const bool agrupar : {false, true}) {
        SCOPED_TRACE(agrupar);
        tela->chkTotalizarPorHabilitacao->setChecked(agrupar);
        const std::vector<Page> paginas = gera();
        ASSERT_EQ(paginas.size(), 4u);
        for (const Page& pagina : paginas) {
            SCOPED_TRACE(pagina.number);
            EXPECT_EQ(textoQueComeca(pagina, QStringLiteral("Certificado")) != nullptr, !agrupar);
            EXPECT_EQ(textoQueComeca(pagina, QStringLiteral("Habilitação")) != nullptr, agrupar);
            EXPECT_EQ(textoQueComeca(pagina, QStringLiteral("TOTAL GERAL")) != nullptr, agrupar);
        }
        EXPECT_EQ(textoQueComeca(paginas[0], QStringLiteral("TRASEIRO MATURADO")) != nullptr,
                  agrupar);
        const std::vector<Page> semSaida{paginas[2]};
        EXPECT_EQ(
            testsupport::textosIguais(semSaida, QStringLiteral("1001 - TRASEIRO INTEIRO")).size(),
            agrupar ? 0u : 1u);
        EXPECT_EQ(testsupport::textosIguais(semSaida, QStringLiteral("TRASEIRO")).size(),
                  agrupar ? 1u : 0u);
    }
}

// The production's headings over their columns: only "Peso" and "O.P." stand at the right of
// their boxes, the traceability code's two lines in the middle, the rest at the left.
TEST_F(TelaR20, OnlyTheWeightAndOrderHeadingsAreRightAligned) {
    const std::vector<Page> paginas = gera();
    ASSERT_FALSE(paginas.empty());
    const std::pair<const char*, HAlign> titulos[] = {
        {"Produto", HAlign::Left},     {"Descrição", HAlign::Left},
        {"Código de", HAlign::Center}, {"Rastreabilidade", HAlign::Center},
        {"Peças", HAlign::Left},       {"Volume (cx)", HAlign::Left},
        {"Peso", HAlign::Right},       {"O.P.", HAlign::Right},
        {"Conservação", HAlign::Left}, {"Destino", HAlign::Left},
    };
    for (const auto& [titulo, alinhamento] : titulos) {
        SCOPED_TRACE(titulo);
        // The production's headings are the 7 pt ones; the inputs' list repeats some at 8 pt.
        std::vector<const PageItem*> achados;
        for (const PageItem& item : paginas[0].items) {
            if (item.kind == PageItem::Kind::Text && item.text == QString::fromUtf8(titulo) &&
                item.font.pointSize == 7) {
                achados.push_back(&item);
            }
        }
        ASSERT_EQ(achados.size(), 1u);
        EXPECT_TRUE(achados[0]->font.bold && achados[0]->font.italic);
        EXPECT_EQ(achados[0]->hAlign, alinhamento);
    }
}

// An input description prints at 8 pt up to 10 characters, at 6 pt past them.
TEST_F(TelaR20, InputDescriptionFontFollowsItsLength) {
    const std::vector<Page> paginas = gera();
    ASSERT_FALSE(paginas.empty());
    const auto* curta = testsupport::textoQueComeca(paginas[0], QStringLiteral("TRASEIRO"));
    const auto* longa = testsupport::textoQueComeca(paginas[0], QStringLiteral("1001 - TRASEIRO"));
    ASSERT_NE(curta, nullptr);
    ASSERT_NE(longa, nullptr);
    EXPECT_EQ(curta->font.pointSize, 8);
    EXPECT_EQ(longa->font.pointSize, 6);
    const std::pair<const char*, double> limites[] = {{"0123456789", 8}, {"01234567890", 6}};
    for (const auto& [texto, pontos] : limites) {
        tela->Leiaute.AjustaFonteDescricaoEntrada(QString::fromLatin1(texto));
        EXPECT_EQ(tela->Leiaute.item(QStringLiteral("ppDBMemoDescricao")).font.pointSize, pontos)
            << texto;
    }
}

// The header's filter texts, including the edges where blanks and separators are kept.
TEST_F(TelaR20, HeaderTexts) {
    struct Caso {
        const char* nome;
        const char* ordens;
        bool producao, abate;
        bool traseiro, ponta, dianteiro;
        const char* textoOrdens;
        const char* textoDatas;
        const char* textoTipos;
    };
    const Caso casos[] = {
        {"linhas 10, branca e 12", "10\n\n12", true, false, true, true, true,
         "Ordem Produção: 10, 12", "Data Produção: 10/12/2026 A 10/12/2026",
         "Tipo Peça:  Traseiro /  Ponta de Agulha /  Dianteiro"},
        {"primeira linha branca", "\n12", false, true, false, false, false, "Ordem Produção: , 12",
         "   Data Abate: 09/12/2026 A 09/12/2026", "Tipo Peça: "},
        {"sem ordens nem datas", "", false, false, true, false, false, "Ordem Produção: <Todas>",
         "", "Tipo Peça:  Traseiro / "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        tela->edtOrdemProducao->setPlainText(QString::fromLatin1(caso.ordens));
        tela->cbFiltrarDataProducao->setChecked(caso.producao);
        tela->cbFiltrarDataProducaoClick();
        tela->cbFiltrarDataAbate->setChecked(caso.abate);
        tela->cbFiltrarDataAbateClick();
        tela->cbTraseiro->setChecked(caso.traseiro);
        tela->cbPontaAgulha->setChecked(caso.ponta);
        tela->cbDianteiro->setChecked(caso.dianteiro);
        tela->ppRelatorioBeforePrint();
        EXPECT_EQ(tela->Leiaute.item(QStringLiteral("ppLabel16")).text,
                  QString::fromUtf8(caso.textoOrdens));
        EXPECT_EQ(tela->Leiaute.item(QStringLiteral("ppLabel24")).text,
                  QString::fromUtf8(caso.textoDatas));
        EXPECT_EQ(tela->Leiaute.item(QStringLiteral("pplblTipoPeca")).text,
                  QString::fromUtf8(caso.textoTipos));
    }
    EXPECT_EQ(tela->Leiaute.item(QStringLiteral("ppLabel20")).text,
              QStringLiteral("Linha de Produção: <Todas>"));
    EXPECT_EQ(tela->Leiaute.item(QStringLiteral("pplbldestino")).text,
              QStringLiteral("Destino: <Todos>"));
    EXPECT_EQ(tela->Leiaute.item(QStringLiteral("ppLblProduto")).text,
              QStringLiteral("Produto: <Todos>"));
    tela->edtProduto->setValue(501);
    tela->edtProdutoExit();
    tela->ppRelatorioBeforePrint();
    EXPECT_EQ(tela->Leiaute.item(QStringLiteral("ppLblProduto")).text,
              QStringLiteral("Produto: 501 - PICANHA"));
}

// The signatures print with their box; an observation of blanks prints no box.
TEST_F(TelaR20, SignaturesAndObservation) {
    const QString inspetor = QStringLiteral("Inspetor da Rastreabilidade");
    for (const bool assinaturas : {true, false}) {
        tela->chkAssinaturas->setChecked(assinaturas);
        for (const QString& observacao : {QStringLiteral("   \n "), QStringLiteral("Conferido.")}) {
            tela->edtObservacao->setPlainText(observacao);
            const std::vector<Page> paginas = gera();
            EXPECT_EQ(testsupport::textosIguais(paginas, inspetor).size(),
                      assinaturas ? paginas.size() : 0u);
            EXPECT_EQ(testsupport::textosIguais(paginas, QStringLiteral("Observação")).size(),
                      observacao.trimmed().isEmpty() ? 0u : 1u);
        }
    }
}

} // namespace
