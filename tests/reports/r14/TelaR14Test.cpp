// The R14 screen over the small plant: its defaults, its checks, the run that rebuilds the
// queries from their templates, and what its events put on the printed pages.
#include "C_PesquisaGlobal7.h"
#include "C_PesquisaGlobal7Report.h"
#include "CamposDeCodigo.h"
#include "ChamadaProtegida.h"
#include "ExecucaoModal.h"
#include "NumEdit.h"
#include "ConferePaginas.h"
#include "PaginasModelo.h"
#include "ParadasDoTab.h"
#include "PlantaMinimaR14.h"
#include "SessaoDeTeste.h"
#include "SharedDatabase.h"
#include "U_RMapeamentoExpedicaoQuartosV7.h"
#include "platform/report/ReportGenerator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <gtest/gtest.h>

using platform::report::Page;
using testsupport::TempDatabase;
using testsupport::TestEngine;
using testsupport::textosIguais;

namespace {

// Runs each test once per database engine against the rows of criaPlantaMinima, with a fresh
// session and a fresh screen. The tests drive the screen by setting its fields and calling its
// handlers directly, then look at labels, session messages, record counts or generated pages.
class TelaR14 : public ::testing::TestWithParam<TestEngine> {
protected:
    // The session must exist before the screen is built, since the screen reads its user, company
    // and moment while opening. The session's moment, 15/12/2026 10:30, is later than the last
    // loading in the plant, 12/12/2026 08:00.
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = &testsupport::sharedDatabase(GetParam(), QStringLiteral("planta minima r14"),
                                          testesr14::criaPlantaMinima);
        sessao =
            std::make_unique<SessaoDeTeste>(*db, QStringLiteral("operador"), QStringLiteral("1"),
                                            QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
        tela = std::make_unique<TF_RMapeamentoExpedicaoQuartosV7>();
        tela->show();
    }
    // The screen goes before the session it was opened under, the reverse of SetUp. The setting is
    // put back to 0 because one test changes it to 1 and the database is shared.
    void TearDown() override {
        tela.reset();
        sessao.reset();
        // db is still null when SetUp ends at its engine check, and GoogleTest calls TearDown even
        // then.
        if (db != nullptr) {
            db->exec({"UPDATE KORVA_PEC.PARAMETROS SET DATA_EMISSAO_RELATORIO = 0"});
        }
    }
    // Both periods off: every shipped quarter of the plant.
    void semPeriodos() {
        // Needed by tests that want rows without choosing dates: both filters start ticked, and
        // the default loading window holds no shipment.
        tela->cbFiltrarDataAbate->setChecked(false);
        tela->cbFiltrarDataCarregamento->setChecked(false);
    }
    // True when PreparaRelatorio reached its end, false when it stopped after telling the user
    // something. Tests that go on to read records or pages assert true first.
    bool executa() {
        return chamadaProtegida([this] { tela->PreparaRelatorio(); });
    }
    // Each call is a new generation of the report, not a copy of earlier pages, so the legend may
    // be read from the database again. It relies on a run having filled the list before.
    std::vector<Page> paginas() {
        return testsupport::geraPaginas(tela->ppRelatorio);
    }

    // Points to the shared database and does not own it.
    TempDatabase* db = nullptr;
    std::unique_ptr<SessaoDeTeste> sessao;
    std::unique_ptr<TF_RMapeamentoExpedicaoQuartosV7> tela;
};

TEST_P(TelaR14, OpensWithTheDefaultsOfItsFilters) {
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("R14 - Mapeamento Expedição Quartos"));
    // The plant has a single production line, so one entry is the whole list. This is an ASSERT
    // because the remaining defaults mean little if the lookup did not load.
    ASSERT_EQ(tela->DBLookupComboBoxLinha->count(), 1);
    EXPECT_EQ(tela->edtFamilia->text(), QString()) << "a zero shows as empty text";
    EXPECT_EQ(tela->lblFamilia->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(tela->lblHabilitacao->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(tela->lblRomaneio_ini->text(), QStringLiteral("<Nenhum>"));
    EXPECT_EQ(tela->lblDescricaoPedido->text(), QStringLiteral("<Todos>"));
    // Unlike the family field, which shows a zero as empty text, this one shows the digit.
    EXPECT_EQ(tela->EdtSIF->text(), QStringLiteral("0"));
    EXPECT_EQ(tela->lblSifFiltrado->text(), QStringLiteral("<Todos>"));
    EXPECT_TRUE(tela->cbFiltrarDataAbate->isChecked());
    EXPECT_TRUE(tela->cbFiltrarDataCarregamento->isChecked());
    EXPECT_TRUE(tela->cxDtCarregamentoInicial->isEnabled());
    if (GetParam() == TestEngine::Sqlite) { // the embedded engine's clock is the test's
        EXPECT_EQ(tela->cxDtCarregamentoFinal->dateTime(),
                  QDateTime(QDate(2026, 12, 15), QTime(10, 30)))
            << "the server's moment";
    }
    EXPECT_TRUE(tela->CkB_ExibirLegenda->isChecked());
    EXPECT_TRUE(tela->ckbExibirHorarioDesessa->isChecked());
    // Three markers in the template explain the three romaneio conditions that a filtered run must
    // show in its query text.
    EXPECT_EQ(tela->SQL_QRelatorio.count(QStringLiteral("/*FILTRARROMANEIO*/")), 3);
    EXPECT_EQ(tela->SQL_QLegenda.count(QStringLiteral("/*FILTRODATAABATE*/")), 3);
}

// From the family to the habilitation, one Tab per control: the two dates, the date and time
// fields and their boxes are a stop each.
TEST_P(TelaR14, TabStopsOncePerControlFromTheFamilyToTheHabilitation) {
    // The starting control, edtFamilia, is not in the list. The 7 passed below is the number of
    // Tab presses and must equal the length of this list, so a new control in between changes
    // both.
    const QList<QWidget*> paradas{tela->cxDateEditDataAbate,   tela->cxDateEditDataAbateFinal,
                                  tela->cbFiltrarDataAbate,    tela->cxDtCarregamentoInicial,
                                  tela->cxDtCarregamentoFinal, tela->cbFiltrarDataCarregamento,
                                  tela->edtHabilitacao};
    EXPECT_EQ(testsupport::paradasDoTab(tela->edtFamilia, 7), paradas);
}

// A code reads as typed, without a thousands separator, in the plant's locale and in C.
TEST_P(TelaR14, CodeFieldsShowNoThousandsSeparator) {
    // Each value has at least four digits, the shortest that a thousands separator would alter:
    // 1234 would turn into 1.234 or 1,234.
    const std::vector<std::pair<TNumEdit*, QString>> campos = {{tela->edtFamilia, QStringLiteral("1234")},
                                                    {tela->edtHabilitacao, QStringLiteral("4321")},
                                                    {tela->edRomaneio, QStringLiteral("99999")},
                                                    {tela->edtPedido, QStringLiteral("123456")}};
    testsupport::esperaCodigosSemSeparador(campos);
}

// The loading window starts and ends at the moment the screen opened: nothing was loaded then.
TEST_P(TelaR14, ARunThatFindsNothingSaysSoAndStops) {
    EXPECT_FALSE(executa());
    EXPECT_EQ(sessao->mensagens, QStringList{QStringLiteral(
                                     "Não foi encontrado dados para a impressão do relatório!")});
    // Messages pile up in the session, so the first one is removed to let the next comparison see
    // the second run's message alone.
    sessao->mensagens.clear();
    tela->cxDateEditDataAbate->setDate(QDate(2026, 12, 2));
    tela->cxDateEditDataAbateFinal->setDate(QDate(2026, 12, 1));
    EXPECT_FALSE(executa());
    EXPECT_EQ(sessao->mensagens, QStringList{QStringLiteral(
                                     "Data de Abate Final maior do que a Data Abate Inicial !")});
}

// Each run starts from the templates: a romaneio condition inserted once is gone the next run.
TEST_P(TelaR14, EveryRunStartsFromTheCleanTemplates) {
    semPeriodos();
    tela->edRomaneio->setValue(900);
    tela->edRomaneioExit();
    ASSERT_TRUE(executa());
    // The count looks for the literal text, spaces included, so reformatting the inserted
    // condition breaks it even if the query stays equivalent.
    EXPECT_EQ(tela->Q_Relatorio.text().count(QStringLiteral("AND  P.SEQUENCIAL_ROMANEIO   = ")), 3);
    EXPECT_EQ(tela->Q_Legenda.text().count(QStringLiteral("AND  P.SEQUENCIAL_ROMANEIO   = ")), 3);
    // The filtered run gives three records and the unfiltered one below gives seven. The other
    // four come from lot 23 on romaneio 901, lot 25 counted twice through its shared box, and lot
    // 28, whose order has no romaneio.
    EXPECT_EQ(tela->cds_Relatorio.recordCount(), 3);
    tela->edRomaneio->setValue(0);
    tela->edRomaneioExit();
    ASSERT_TRUE(executa());
    EXPECT_EQ(tela->Q_Relatorio.text().count(QStringLiteral("SEQUENCIAL_ROMANEIO   =")), 0);
    EXPECT_EQ(tela->cds_Relatorio.recordCount(), 7);
}

// The three checks treat an unknown code differently. An unknown romaneio stays in its field and
// just loses its date, while an unknown order is reported and reset to 0.
TEST_P(TelaR14, TheCodeFieldsCheckWhatWasTyped) {
    tela->edRomaneio->setValue(900);
    tela->edRomaneioExit();
    EXPECT_EQ(tela->lblRomaneio_ini->text(), QStringLiteral("10/12/2026"))
        << "the romaneio's date, in the short date format";
    tela->edRomaneio->setValue(12345);
    tela->edRomaneioExit();
    EXPECT_EQ(tela->lblRomaneio_ini->text(), QString()) << "unknown: no message, no date";
    EXPECT_EQ(tela->edRomaneio->Value(), 12345);
    tela->edRomaneio->setText(QString());
    tela->edRomaneioExit();
    EXPECT_EQ(tela->lblRomaneio_ini->text(), QStringLiteral("<Nenhum>"));

    // The field holds the order's sequence, not its number: 2 is the order numbered 502.
    tela->edtPedido->setValue(2);
    EXPECT_TRUE(chamadaProtegida([this] { tela->edtPedidoExit(); }));
    EXPECT_EQ(tela->lblDescricaoPedido->text(), QStringLiteral("2"));
    // The plant has orders 1 to 4, so 77 is not found. The handler still returns normally, after
    // resetting the field and its label.
    tela->edtPedido->setValue(77);
    EXPECT_TRUE(chamadaProtegida([this] { tela->edtPedidoExit(); })) << "no abort";
    EXPECT_EQ(tela->edtPedido->Value(), 0);
    EXPECT_EQ(tela->lblDescricaoPedido->text(), QStringLiteral("<Todos>"));

    tela->EdtSIF->setText(QStringLiteral("1234"));
    tela->NumEditSIFExit();
    EXPECT_EQ(tela->lblSifFiltrado->text(), QString());
    // The list has exactly one entry, which comes from order 77. It shows as well that neither
    // romaneio 12345 nor the SIF field raised a message.
    EXPECT_EQ(sessao->mensagens, QStringList{QStringLiteral("Pedido não encontrado!")});
    EXPECT_TRUE(tela->sqlPesquisaPedidos().startsWith(QStringLiteral("SELECT * FROM (")));
}

// The romaneio search offers the romaneios that shipped quarters, newest first, with "Data"
// and "Contendo" preselected, and confirms the current row into the field; the order search
// then takes that romaneio's only order at once, and without a romaneio lists every order that
// has one.
TEST_P(TelaR14, TheRomaneioAndOrderSearchesOfferWhatShippedQuarters) {
    QStringList romaneios;
    QString campo;
    QString operador;
    // The function given here runs in place of the modal loop, so the search can be read and
    // confirmed inside the click that opened it. It fills the locals above by reference, and they
    // are ready when SpeedButton1Click returns.
    ExecucaoModal::substitui([&](QWidget* janela) {
        janela->show();
        auto* pesquisa = F_PesquisaGlobal7();
        for (qsizetype r = 0; r < pesquisa->dados().recordCount(); ++r) {
            romaneios << pesquisa->dados().value(r, 0).toString();
        }
        campo = pesquisa->ComboBox1->currentText();
        operador = pesquisa->ComboBox2->currentText();
        // Row 1 is the second one. With the newest first that is 900, so confirming it also shows
        // that the current row is taken rather than the first.
        pesquisa->grade->setCurrentIndex(pesquisa->grade->model()->index(1, 0));
        pesquisa->ConfirmaOK();
    });
    tela->SpeedButton1Click();
    EXPECT_EQ(romaneios, QStringList({"901", "900"}));
    EXPECT_EQ(campo, QStringLiteral("Data"));
    EXPECT_EQ(operador, QStringLiteral("Contendo"));
    EXPECT_EQ(tela->edRomaneio->Value(), 900);
    EXPECT_FALSE(tela->lblRomaneio_ini->text().isEmpty());

    QStringList pedidos;
    // Replaces the earlier function. It hides the window without confirming, so a list that does
    // open leaves the order field as it was.
    ExecucaoModal::substitui([&](QWidget* janela) {
        janela->show();
        const auto& dados = F_PesquisaGlobal7Report()->dados();
        const qsizetype coluna = dados.requireField(QStringLiteral("Pedido"));
        for (qsizetype r = 0; r < dados.recordCount(); ++r) {
            pedidos << dados.value(r, coluna).toString();
        }
        janela->hide();
    });
    tela->spbBuscaPedidosClick();
    EXPECT_TRUE(pedidos.isEmpty()) << "one order: confirmed without showing the list";
    EXPECT_EQ(tela->edtPedido->Value(), 1);
    EXPECT_EQ(tela->lblDescricaoPedido->text(), QStringLiteral("1"));
    // Without a romaneio the list opens and the function above collects its rows. Orders 3 and 4
    // were inserted with no romaneio and must be missing.
    tela->edRomaneio->setValue(0);
    tela->spbBuscaPedidosClick();
    // The test is about which orders are offered, not their sequence, so the rows are sorted
    // before comparing.
    pedidos.sort();
    EXPECT_EQ(pedidos, QStringList({"1", "2"})) << "every order that has a romaneio";
    // The installed function captures locals of this test by reference and must be removed before
    // they go out of scope.
    ExecucaoModal::substitui({});
}

// The header's period lines appear only with their filter; the family prints as code and
// description.
TEST_P(TelaR14, TheHeaderShowsThePeriodLinesOnlyWithTheirFilter) {
    struct Caso {
        bool abate, carregamento;
    };
    // The case with both filters off is left out here; the other header tests run that way through
    // semPeriodos.
    for (const Caso c : {Caso{true, true}, Caso{false, true}, Caso{true, false}}) {
        SCOPED_TRACE(testing::Message() << c.abate << c.carregamento);
        tela->cbFiltrarDataAbate->setChecked(c.abate);
        // The dates are set even when the filter is off, so the tick box alone decides whether the
        // line prints. Both windows cover shipped lots, since a run without records would fail the
        // assertion further down.
        tela->cxDateEditDataAbate->setDate(QDate(2026, 12, 1));
        tela->cxDateEditDataAbateFinal->setDate(QDate(2026, 12, 2));
        tela->cbFiltrarDataCarregamento->setChecked(c.carregamento);
        tela->cxDtCarregamentoInicial->setDateTime(QDateTime(QDate(2026, 12, 10), QTime(0, 0)));
        tela->cxDtCarregamentoFinal->setDateTime(QDateTime(QDate(2026, 12, 12), QTime(23, 0)));
        // 10 is the family's code, while its id is 1. The exit handler has to run for the label to
        // carry the description printed as "10 - Traseiro".
        tela->edtFamilia->setValue(10);
        ASSERT_TRUE(chamadaProtegida([this] { tela->edtFamiliaExit(); }));
        ASSERT_TRUE(executa());
        const std::vector<Page> folhas = paginas();
        EXPECT_EQ(textosIguais(folhas, QStringLiteral("Data do Abate:")).empty(), !c.abate);
        EXPECT_EQ(tela->Leiaute.item(QStringLiteral("ppLabelDataInicial")).text,
                  c.abate ? QStringLiteral("01/12/2026") : QString());
        EXPECT_EQ(textosIguais(folhas, QStringLiteral("Carregamento:")).empty(), !c.carregamento);
        EXPECT_EQ(textosIguais(folhas, QStringLiteral("10/12/2026 00:00:00 a 12/12/2026 23:00:00"))
                      .empty(),
                  !c.carregamento);
        EXPECT_FALSE(textosIguais(folhas, QStringLiteral("10 - Traseiro")).empty());
        EXPECT_FALSE(textosIguais(folhas, QStringLiteral("<Nenhum>")).empty()) << "romaneio";
    }
}

// The header's romaneio, order, family and habilitation lines: each prints its own field's
// code when it has one and its label's text otherwise, whatever the other fields hold.
TEST_P(TelaR14, TheHeaderPrintsEachFilterChosenOrItsLabel) {
    semPeriodos();
    struct Caso {
        double romaneio, pedido, familia, habilitacao;
        const char *textoRomaneio, *textoPedido, *textoFamilia, *textoHabilitacao;
    };
    // The middle rows set one field and leave the others at zero, which would expose a line that
    // tests a neighbour's field. In the last row the filters agree, as order 1 belongs to romaneio
    // 900, its product 1 to family 10 and slaughter lot 1 to habilitation 1, so the run still
    // finds records.
    const Caso casos[] = {
        {0, 0, 0, 0, "<Nenhum>", "<Todos>", "<Todas>", "<Todas>"},
        {900, 0, 0, 0, "900", "<Todos>", "<Todas>", "<Todas>"},
        {0, 1, 0, 0, "<Nenhum>", "1", "<Todas>", "<Todas>"},
        {900, 1, 10, 1, "900", "1", "10 - Traseiro", "UNIAO EUROPEIA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.romaneio << " " << c.pedido << " " << c.familia);
        // The screen is kept between cases, so every field is set again each time, zeros included,
        // and its exit handler is called to refresh the label.
        tela->edRomaneio->setValue(c.romaneio);
        tela->edRomaneioExit();
        tela->edtPedido->setValue(c.pedido);
        ASSERT_TRUE(chamadaProtegida([this] { tela->edtPedidoExit(); }));
        tela->edtFamilia->setValue(c.familia);
        ASSERT_TRUE(chamadaProtegida([this] { tela->edtFamiliaExit(); }));
        tela->edtHabilitacao->setValue(c.habilitacao);
        ASSERT_TRUE(chamadaProtegida([this] { tela->edtHabilitacaoExit(); }));
        ASSERT_TRUE(executa());
        const std::vector<Page> folhas = paginas();
        ASSERT_FALSE(folhas.empty());
        const std::pair<const char*, const char*> linhas[] = {{"Romaneio:", c.textoRomaneio},
                                                              {"Pedido:", c.textoPedido},
                                                              {"Família:", c.textoFamilia},
                                                              {"Habilitação:", c.textoHabilitacao}};
        for (const auto& [rotulo, esperado] : linhas) {
            // Finds the value by its place beside the label on the first page. The null check must
            // stop the test, because the next line reads through the pointer.
            const auto* valor =
                testsupport::textoAoLadoDe(folhas.front(), QString::fromUtf8(rotulo));
            ASSERT_NE(valor, nullptr) << rotulo;
            EXPECT_EQ(valor->text, QString::fromUtf8(esperado)) << rotulo;
        }
    }
}

// The company's setting decides the footer's issue date; the legend box, the legend.
TEST_P(TelaR14, TheIssueDateAndTheLegendFollowTheirSettings) {
    semPeriodos();
    struct Caso {
        int emissao;
        bool legenda;
    };
    // The two settings move in opposite directions, so a page element tied to the wrong one would
    // fail in both cases.
    for (const Caso c : {Caso{0, true}, Caso{1, false}}) {
        SCOPED_TRACE(c.emissao);
        // The update comes after the screen was opened, so the test also requires the setting to
        // be read later than that.
        db->exec({QStringLiteral("UPDATE KORVA_PEC.PARAMETROS SET DATA_EMISSAO_RELATORIO = %1")
                      .arg(c.emissao)});
        tela->CkB_ExibirLegenda->setChecked(c.legenda);
        ASSERT_TRUE(executa());
        const std::vector<Page> folhas = paginas();
        EXPECT_EQ(textosIguais(folhas, QStringLiteral("Emissão:")).empty(), c.emissao == 0);
        EXPECT_EQ(textosIguais(folhas, QStringLiteral("Total Geral")).size(), c.legenda ? 2u : 1u)
            << "the grand total, and the legend's column";
        EXPECT_EQ(textosIguais(folhas, QStringLiteral("Legenda")).empty(), !c.legenda);
        EXPECT_EQ(textosIguais(folhas, QStringLiteral("UE - UNIAO EUROPEIA")).empty(), !c.legenda);
    }
}

// Each generation of the report (the preview's, a print from it, Imprime's) reads the legend
// again with the run's filters; the list stays the run's.
TEST_P(TelaR14, EveryGenerationReadsTheLegendAgain) {
    semPeriodos();
    ASSERT_TRUE(executa());
    const qsizetype quartos = tela->cds_Relatorio.recordCount();
    const std::vector<Page> antes = paginas();
    EXPECT_TRUE(textosIguais(antes, QStringLiteral("XX")).empty());
    // Record 6 is reached through shipped lot 24, which shows in the legend but not in the list.
    // Changing its classification should therefore alter the second generation's legend and leave
    // the record count alone.
    db->exec({"UPDATE KORVA_PEC.REGISTRO_ABATE SET RESULTADO_CLASSIFICACAO = 'XX' "
              "WHERE ID_REGISTRO_ABATE = 6"});
    const std::vector<Page> depois = paginas();
    // Put back before the checks, so that the shared rows are right again whatever the checks say.
    db->exec({"UPDATE KORVA_PEC.REGISTRO_ABATE SET RESULTADO_CLASSIFICACAO = 'NC' "
              "WHERE ID_REGISTRO_ABATE = 6"});
    EXPECT_EQ(textosIguais(depois, QStringLiteral("XX")).size(), 1u);
    EXPECT_EQ(tela->cds_Relatorio.recordCount(), quartos);
}

// A legend read ahead (as a run without the window reads it, to time it) is the next
// generation's, which does not read it again; the generation after reads afresh.
TEST_P(TelaR14, ALegendReadAheadServesOneGeneration) {
    semPeriodos();
    ASSERT_TRUE(executa());
    // Reads the legend while record 6 is still 'NC'. The update follows, so the first generation
    // must lack 'XX' and the second, which reads for itself, must show it.
    tela->AntecipaLegenda();
    db->exec({"UPDATE KORVA_PEC.REGISTRO_ABATE SET RESULTADO_CLASSIFICACAO = 'XX' "
              "WHERE ID_REGISTRO_ABATE = 6"});
    const std::vector<Page> primeira = paginas();
    const std::vector<Page> segunda = paginas();
    ASSERT_TRUE(executa());
    // The same proof the other way round: the legend is read ahead with 'XX' in place and the row
    // then goes back to 'NC'. Finding 'XX' on the pages means they used the legend read ahead, and
    // the database is already restored.
    tela->AntecipaLegenda();
    db->exec({"UPDATE KORVA_PEC.REGISTRO_ABATE SET RESULTADO_CLASSIFICACAO = 'NC' "
              "WHERE ID_REGISTRO_ABATE = 6"});
    const std::vector<Page> novaExecucao = paginas();
    EXPECT_TRUE(textosIguais(primeira, QStringLiteral("XX")).empty());
    EXPECT_EQ(textosIguais(segunda, QStringLiteral("XX")).size(), 1u);
    EXPECT_EQ(textosIguais(novaExecucao, QStringLiteral("XX")).size(), 1u);
    // With the box unticked nothing is read ahead: ticked again, the generation reads it.
    tela->CkB_ExibirLegenda->setChecked(false);
    ASSERT_TRUE(executa());
    tela->AntecipaLegenda();
    tela->CkB_ExibirLegenda->setChecked(true);
    const std::vector<Page> marcada = paginas();
    EXPECT_FALSE(textosIguais(marcada, QStringLiteral("Legenda")).empty());
}

// Creates one copy of each test per engine in allEngines, with engineName supplying the suffix of
// its name. SetUp decides whether the engine can be used.
INSTANTIATE_TEST_SUITE_P(Motores, TelaR14, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
