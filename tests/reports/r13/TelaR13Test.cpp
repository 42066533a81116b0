#include "C_PesquisaGlobal7Report.h"
#include "CamposDeCodigo.h"
#include "ChamadaProtegida.h"
#include "ConferePaginas.h"
#include "ExecucaoModal.h"
#include "NumEdit.h"
#include "ParadasDoTab.h"
#include "ServicoMensagens.h"
#include "SessaoDeTeste.h"
#include "TempDatabase.h"
#include "U_Global_Library.h"
#include "U_RMapeamentoDesossaV7.h"
#include "platform/data/Clock.h"
#include "platform/productdb/demo/DemoGenerator.h"
#include "platform/report/ReportGenerator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using platform::data::Clock;
using platform::data::ParameterType;
using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

const QDate kHoje(2026, 12, 15);

// The R13 screen over the demo plant, connected as the plant's user with company 1.
class TelaR13 : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        db = std::make_unique<TempDatabase>(GetParam(), TempDatabase::Content::ProductSchema);
        platform::productdb::DemoOptions opcoes;
        opcoes.today = kHoje;
        platform::productdb::generateDemoData(db->connection(), opcoes);
        sessao = std::make_unique<SessaoDeTeste>(*db, QStringLiteral("korva"), QStringLiteral("1"),
                                                 QDateTime(kHoje, QTime(10, 30)));
        tela = std::make_unique<TF_RMapeamentoDesossaV7>();
        tela->show();
    }
    void TearDown() override {
        tela.reset();
        sessao.reset();
    }
    bool onServer() const { return GetParam() == TestEngine::Postgres; }

    std::unique_ptr<TempDatabase> db;
    std::unique_ptr<SessaoDeTeste> sessao;
    std::unique_ptr<TF_RMapeamentoDesossaV7> tela;
    QStringList& mensagens() { return sessao->mensagens; }
};

// A code reads as typed, without a thousands separator, in the plant's locale and in C.
TEST_P(TelaR13, CodeFieldsShowNoThousandsSeparator) {
    const std::vector<std::pair<TNumEdit*, QString>> campos = {
        {tela->edtFamilia, QStringLiteral("1234")}, {tela->edtHabilitacao, QStringLiteral("4321")}};
    testsupport::esperaCodigosSemSeparador(campos);
}

// Tab leaves both memos: typing "5", Tab and "9" in "Ordem Produção" once kept a tab in the field
// and the run then refused "5<tab>9" as no whole number.
TEST_P(TelaR13, TabLeavesEachMultiLineField) {
    const QList<QWidget*> memos{tela->edtOrdemProducao, tela->edtObservacao};
    ASSERT_EQ(testsupport::memosDaJanela(tela.get()), memos);
    EXPECT_EQ(testsupport::tabPresoNoMemo(tela->edtOrdemProducao), QString());
    EXPECT_EQ(testsupport::tabPresoNoMemo(tela->edtObservacao), QString());
}

TEST_P(TelaR13, OpensWithTheDefaultsOfItsFilters) {
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("R13 - Mapeamento de Quartos Desossados"));
    ASSERT_GT(tela->DBLookupComboBoxLinha->count(), 0);
    EXPECT_EQ(tela->cds_LinhaProducao.value(0, 1).toInt64(), 1)
        << "the current company's lines first";
    EXPECT_EQ(tela->edtFamilia->Value(), 0);
    EXPECT_EQ(tela->lblFamilia->text(), QStringLiteral("<Todas>"));
    if (!onServer()) {
        EXPECT_EQ(tela->cxDateEditDataAbate->date(), kHoje);
        EXPECT_EQ(tela->cxDateEditDataDesossaFinal->dateTime(), QDateTime(kHoje, QTime(10, 30)));
    }
    EXPECT_EQ(tela->filtrarDataAbate, 1);
    EXPECT_EQ(tela->filtrarDataDesossa, 0);
    EXPECT_FALSE(tela->cxDateEditDataDesossaInicial->isEnabled());
    // A filter that is off shows its dates on the button face, one that is on on white, also
    // under a desktop theme whose fields are neither.
    QPalette tema = tela->palette();
    tema.setColor(QPalette::Base, QColor(255, 255, 200));
    tema.setColor(QPalette::Disabled, QPalette::Base, QColor(200, 255, 255));
    tela->setPalette(tema);
    for (const bool ligado : {false, true}) {
        tela->cbFiltrarDataAbate->setChecked(ligado);
        tela->cbFiltrarDataAbateClick();
        tela->cbFiltrarDataDesossa->setChecked(ligado);
        tela->cbFiltrarDataDesossaClick();
        for (QWidget* data : std::initializer_list<QWidget*>{
                 tela->cxDateEditDataAbate, tela->cxDateEditDataAbateFinal,
                 tela->cxDateEditDataDesossaInicial, tela->cxDateEditDataDesossaFinal}) {
            EXPECT_EQ(data->isEnabled(), ligado);
            EXPECT_EQ(
                data->palette().color(data->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                      QPalette::Base),
                ligado ? QColor(Qt::white) : data->palette().color(QPalette::Button))
                << data->objectName().toStdString();
        }
    }
    EXPECT_TRUE(tela->cbCamarasSequestro->isChecked());
    EXPECT_EQ(tela->rgOrdenacao(), 0);
}

TEST_P(TelaR13, UnknownCodesAreWarnedAboutAndReset) {
    tela->edtFamilia->setValue(999);
    EXPECT_FALSE(chamadaProtegida([this] { tela->edtFamiliaExit(); }))
        << "ends with a silent abort";
    EXPECT_EQ(tela->edtFamilia->Value(), 0);
    EXPECT_EQ(tela->lblFamilia->text(), QStringLiteral("<Todas>"));
    tela->edtHabilitacao->setValue(999);
    EXPECT_TRUE(chamadaProtegida([this] { tela->edtHabilitacaoExit(); }))
        << "no abort for the habilitation";
    EXPECT_EQ(tela->edtHabilitacao->Value(), 0);
    EXPECT_EQ(mensagens(), (QStringList{"Família de Rendimento não encontrada no Sistema!",
                                        "Habilitação não encontrada!"}));

    tela->edtFamilia->setValue(tela->cdsFamilia.value(1, 0).toDouble());
    tela->edtFamiliaExit();
    EXPECT_EQ(tela->lblFamilia->text(), tela->cdsFamilia.value(1, 1).toString());
}

// Lists that can hold a null key: a family without a code sorts after "<Todas>", so the family
// field still opens at 0; a habilitation without a code is listed as " - " and its name.
TEST_P(TelaR13, ListsKeepTheirRowsWithANullCode) {
    db->exec({"INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, DESCRICAO, REFERENCIA_RASTREABILIDADE) "
              "VALUES (999999, 'SEM CODIGO', 1)",
              "INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, ATIVO) "
              "VALUES (999999, 'SEM SIGLA', 1)"});
    tela = std::make_unique<TF_RMapeamentoDesossaV7>();
    tela->show();
    EXPECT_EQ(tela->edtFamilia->text(), QStringLiteral("0"));
    EXPECT_EQ(tela->cdsFamilia.value(0, 1).toString(), QStringLiteral("<Todas>"));
    EXPECT_TRUE(tela->cdsFamilia.value(tela->cdsFamilia.recordCount() - 1, 0).isNull());

    QString semSigla = QStringLiteral("<not listed>");
    ExecucaoModal::substitui([&semSigla](QWidget* janela) {
        janela->show(); // the show step lists every row whose description is not null
        const auto& dados = F_PesquisaGlobal7Report()->dados();
        for (qsizetype r = 0; r < dados.recordCount(); ++r) {
            if (dados.value(r, 0).toInt64() == 999999) {
                semSigla = dados.value(r, 1).toString();
            }
        }
        janela->hide();
    });
    tela->btnHabiitacaoClick();
    ExecucaoModal::substitui({});
    EXPECT_EQ(semSigla, QStringLiteral(" - SEM SIGLA"));
}

TEST_P(TelaR13, TypedOrdersGoToKeyListOne) {
    tela->edtOrdemProducao->setPlainText(QStringLiteral("  12\n\n13"));
    tela->InsereOrdensProducao();
    EXPECT_EQ(tela->filtrarOP, 1);
    EXPECT_EQ(tela->listaOPFiltro, QStringLiteral("  12, 13")) << "printed as typed";
    platform::data::Query lista(&Global_Library->DBXConnection);
    lista.setSql(
        QStringLiteral("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO"));
    lista.open();
    ASSERT_EQ(lista.result().recordCount(), 2);
    EXPECT_EQ(lista.result().value(1, 0).toInt64(), 13);

    tela->edtOrdemProducao->clear();
    tela->InsereOrdensProducao();
    EXPECT_EQ(tela->filtrarOP, 0);
    EXPECT_EQ(tela->listaOPFiltro, QStringLiteral("<Todas>"));
    tela->edtOrdemProducao->setPlainText(QStringLiteral("12 "));
    EXPECT_THROW(tela->InsereOrdensProducao(), std::runtime_error)
        << "a trailing blank is not a whole number";
}

TEST_P(TelaR13, SeveralOrdersAreTypedOneALine) {
    QApplication::setActiveWindow(tela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    tela->edtOrdemProducao->setFocus();
    QTest::keyClicks(tela->edtOrdemProducao, QStringLiteral("12"));
    QTest::keyClick(tela->edtOrdemProducao, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(tela->edtOrdemProducao, QStringLiteral("13"));
    EXPECT_TRUE(tela->edtOrdemProducao->hasFocus());
    tela->InsereOrdensProducao();
    EXPECT_EQ(tela->listaOPFiltro, QStringLiteral("12, 13"));
}

TEST_P(TelaR13, TheRunBindsTheParametersAndOpensTheReportsData) {
    tela->cbFiltrarDataAbate->setChecked(false);
    tela->cbFiltrarDataAbateClick();
    tela->cbFiltrarDataDesossa->setChecked(true);
    tela->cbFiltrarDataDesossaClick();
    tela->cxDateEditDataDesossaInicial->setDateTime(QDateTime(kHoje.addDays(-3), QTime(0, 0)));
    tela->cxDateEditDataDesossaFinal->setDateTime(QDateTime(kHoje, QTime(23, 59, 59)));
    tela->PreparaRelatorio();
    EXPECT_GT(tela->cds_Relatorio.recordCount(), 0);
    struct Esperado {
        const char* nome;
        ParameterType tipo;
    };
    for (const Esperado& e : {Esperado{"DATA_ABATE", ParameterType::Date},
                              Esperado{"DATA_INICIAL", ParameterType::DateTime},
                              Esperado{"ID_LINHA_PRODUCAO", ParameterType::Float},
                              Esperado{"REFERENCIA_RASTREABILIDADE", ParameterType::Integer},
                              Esperado{"FILTRAROP", ParameterType::Integer},
                              Esperado{"ORDENACAO", ParameterType::Float}}) {
        EXPECT_EQ(tela->Q_Relatorio.paramByName(QString::fromLatin1(e.nome)).type(), e.tipo)
            << e.nome;
    }
    // The legend, opened by the summary, takes its numbers as floating point.
    tela->ppSummaryBand1BeforePrint();
    ASSERT_TRUE(tela->cdsLegenda.isActive());
    for (const Esperado& e : {Esperado{"DATA_ABATE", ParameterType::Date},
                              Esperado{"DATA_FINAL", ParameterType::DateTime},
                              Esperado{"ID_LINHA_PRODUCAO", ParameterType::Float},
                              Esperado{"REFERENCIA_RASTREABILIDADE", ParameterType::Float},
                              Esperado{"ID_DESTINO_ABATE", ParameterType::Float},
                              Esperado{"IMPRIME_CARCACA_SEQUESTRO", ParameterType::Float},
                              Esperado{"FILTRAROP", ParameterType::Float},
                              Esperado{"filtrar_data_abate", ParameterType::Float},
                              Esperado{"filtrar_data_desossa", ParameterType::Float}}) {
        EXPECT_EQ(tela->Q_Legenda.paramByName(QString::fromLatin1(e.nome)).type(), e.tipo)
            << "legend " << e.nome;
    }
    tela->cxDateEditDataDesossaInicial->setDateTime(QDateTime(kHoje.addDays(1), QTime(0, 0)));
    EXPECT_FALSE(chamadaProtegida([this] { tela->PreparaRelatorio(); }));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Data Final maior do que a data Inicial !")});
}

TEST_P(TelaR13, TheIssueDateFollowsTheLinesCompanyParameter) {
    platform::data::Query parametro(&db->connection());
    parametro.setSql(QStringLiteral(
        "SELECT DATA_EMISSAO_RELATORIO FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
    parametro.open();
    tela->PreparaRelatorio();
    EXPECT_EQ(tela->ImprimiDataEmissao, parametro.result().value(0, 0).toDouble() == 1);
}

TEST_P(TelaR13, ThePrintedReportTakesTheWindowsFiltersLegendAndObservation) {
    using platform::report::PageItem;
    auto gera = [this] {
        tela->PreparaRelatorio();
        return testsupport::geraPaginas(tela->ppRelatorio);
    };
    auto contem = [](const std::vector<platform::report::Page>& paginas, const QString& texto) {
        for (const auto& pagina : paginas) {
            for (const PageItem& item : pagina.items) {
                if (item.kind == PageItem::Kind::Text && item.text == texto) {
                    return true;
                }
            }
        }
        return false;
    };
    tela->cxDateEditDataAbate->setDate(kHoje.addDays(-10));
    tela->CkB_ExibirLegenda->setChecked(true);
    tela->edtObservacao->setPlainText(QStringLiteral("Conferido pela qualidade"));
    auto paginas = gera();
    ASSERT_GT(tela->cds_Relatorio.recordCount(), 0);
    EXPECT_TRUE(tela->Leiaute.ppSubReport1().visible);
    EXPECT_GT(tela->cdsLegenda.recordCount(), 0);
    EXPECT_TRUE(contem(paginas, QStringLiteral("Legenda")));
    EXPECT_TRUE(contem(paginas, QStringLiteral("Conferido pela qualidade")));
    EXPECT_TRUE(contem(paginas, QStringLiteral("Mapeamento de Quartos Desossados")));
    EXPECT_TRUE(contem(paginas, tela->lblFamilia->text()));
    EXPECT_EQ(contem(paginas, QStringLiteral("Emissão:")), tela->ImprimiDataEmissao);

    // A line with nothing to report: the legend query comes back empty and is left out.
    tela->cxDateEditDataAbate->setDate(kHoje.addYears(1));
    tela->cxDateEditDataAbateFinal->setDate(kHoje.addYears(1));
    tela->edtObservacao->setPlainText(QStringLiteral("  \n "));
    paginas = gera();
    EXPECT_EQ(tela->cdsLegenda.recordCount(), 0);
    EXPECT_FALSE(tela->Leiaute.ppSubReport1().visible);
    EXPECT_FALSE(contem(paginas, QStringLiteral("Observação")));

    tela->cxDateEditDataAbate->setDate(kHoje.addDays(-10));
    tela->cxDateEditDataAbateFinal->setDate(kHoje);
    tela->CkB_ExibirLegenda->setChecked(false);
    paginas = gera();
    EXPECT_FALSE(contem(paginas, QStringLiteral("Legenda")));
}

// The legend is read on a second session while the report's rows are read: under a list of
// orders it counts what the same query counts on the window's own session, that list's
// quarters only.
TEST_P(TelaR13, TheLegendBesideTheReportReadsTheTypedOrders) {
    auto quartos = [](const platform::data::DataSet& legenda) {
        double total = 0;
        for (qsizetype r = 0; r < legenda.recordCount(); ++r) {
            for (const char* campo :
                 {"QUANTIDADE_TRASEIRO", "QUANTIDADE_DIANTEIRO", "QUANTIDADE_PA"}) {
                total +=
                    legenda.value(r, legenda.requireField(QString::fromLatin1(campo))).toDouble();
            }
        }
        return total;
    };
    tela->cxDateEditDataAbate->setDate(kHoje.addDays(-10));
    tela->CkB_ExibirLegenda->setChecked(true);
    tela->PreparaRelatorio();
    ASSERT_GT(tela->cds_Relatorio.recordCount(), 0);
    tela->ppSummaryBand1BeforePrint();
    const double todas = quartos(tela->cdsLegenda);
    const QString ordem =
        tela->cds_Relatorio.value(0, tela->cds_Relatorio.requireField(QStringLiteral("OP")))
            .toString();
    tela->edtOrdemProducao->setPlainText(ordem);
    tela->PreparaRelatorio();
    tela->ppSummaryBand1BeforePrint();
    const double lista = quartos(tela->cdsLegenda);
    tela->Q_Legenda.open();
    EXPECT_EQ(lista, quartos(tela->Q_Legenda.result())) << "ordem " << ordem.toStdString();
    EXPECT_GT(lista, 0);
    EXPECT_LT(lista, todas);
}

INSTANTIATE_TEST_SUITE_P(Engines, TelaR13, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

} // namespace
