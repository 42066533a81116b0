#pragma once

#include "C_Print_Form7.h"
#include "EntradasDasOrdens.h"
#include "FiltrosR20.h"
#include "LeiauteR20.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class LinhaCodigo;
class LinhaPeriodo;
class TNumEdit;

// R20 "Rastreabilidade - Sintese de Produção (Desossa)": the filters of the deboning production
// synthesis, their checks and searches, the four key lists (orders, piece types, destinations,
// orders without output), and the run that binds the queries' parameters and opens the report's
// data with the inputs of every order it prints; each order's page shows that order's inputs.
class TF_RRastreabilidadeSinteseDesossaV7 : public TCF_Print_Form7 {
    Q_OBJECT

public:
    explicit TF_RRastreabilidadeSinteseDesossaV7(QWidget* owner = nullptr);

    QComboBox* dblLinhaProducao;
    LinhaPeriodo* periodoProducao;
    LinhaPeriodo* periodoAbate;
    QDateTimeEdit* dtDataInicio;
    QDateTimeEdit* dtDataFim;
    QCheckBox* cbFiltrarDataProducao;
    QDateTimeEdit* dtDataAbateInicio;
    QDateTimeEdit* dtDataAbateFim;
    QCheckBox* cbFiltrarDataAbate;
    QCheckBox* cbTraseiro;
    QCheckBox* cbPontaAgulha;
    QCheckBox* cbDianteiro;
    QPlainTextEdit* edtOrdemProducao;
    QToolButton* btnOrdemProducao;
    QLabel* lblOrdemProducao;
    QPlainTextEdit* edtDestinos;
    QToolButton* b_pesquisaDestino;
    QLabel* lblDestinos;
    LinhaCodigo* linhaProduto;
    TNumEdit* edtProduto;
    QToolButton* btnProduto;
    QLabel* txtProduto;
    QCheckBox* chkTotalizarPorHabilitacao;
    QCheckBox* chkAssinaturas;
    QCheckBox* ChkOpsSemSaida;
    QPlainTextEdit* edtObservacao;

    platform::data::Query Q_LinhaProducao;
    platform::data::Query Q_Relatorio;
    platform::data::Query Q_RelEntradas;
    platform::data::Query Q_RelEntrTotalPorHabilit;
    platform::data::Query Q_EntradasSemSaidas;
    platform::data::DataSet cds_LinhaProducao;
    platform::data::DataSet cds_Relatorio;
    platform::data::DataSet cds_RelEntradas;
    platform::data::DataSet cds_RelEntrTotalPorHabilit;
    // The inputs of every order of the run, read once with the report's rows.
    EntradasDasOrdens EntradasLidas{Q_RelEntradas, Q_RelEntrTotalPorHabilit};

    // The printed report over the three data sets.
    LeiauteR20 Leiaute{&cds_Relatorio, &cds_RelEntradas, &cds_RelEntrTotalPorHabilit};
    platform::report::Report& ppRelatorio = Leiaute.ppRelatorio;

    qint16 filtrarOrdemProducao = 0;
    qint16 filtrarDataProducao = 0;
    qint16 filtrarDataAbate = 0;
    qint16 filtrarTipoPeca = 0;
    qint16 filtrarDestino = 0;
    bool ImprimiDataEmissao = false;

    // Called after each order's inputs are put in their data sets, with the order; the command
    // line collects them for its CSV.
    std::function<void(const OrdemDaEntrada&)> aoLerEntradas;

    void FormShow();
    void cbFiltrarDataProducaoClick();
    void cbFiltrarDataAbateClick();
    void edtOrdemProducaoExit();
    void btnOrdemProducaoClick();
    void InsereOrdemProducao();
    void edtDestinosExit();
    void b_pesquisaDestinoClick();
    void edtProdutoExit();
    void btnProdutoClick();
    void B_VisualizaClick(QObject* sender) override;
    // Steps 2 to 7 of a run: key lists, issue-date setting, the report's rows and the first
    // order's inputs.
    void PreparaRelatorio();
    // The report's events.
    void ppRelatorioBeforePrint();
    void ppGroupHeaderBand3BeforeGenerate();
    void ppDetailBand2BeforePrint();

    qint16 AgruparPorHabilitacao() const;
    // The run's filters as values, from the controls and the flags the run's steps set.
    FiltrosR20 filtros() const;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void HabilitaDataProducao(bool habilitado);
    void HabilitaDataAbate(bool habilitado);
    void InsereDestinos();
    void InsereTiposPeca();
    void InsereOrdensProducaoPeriodo();
    void InsereOrdensSemSaida();
    // Puts both input lists of the order and production date of the report's current row in
    // their data sets.
    void LeEntradas();
    // The order and production date of each order's first row: the inputs the pages print.
    std::vector<OrdemDaEntrada> OrdensDasPaginas() const;
    double linhaEscolhida() const;
    bool m_logoCarregado = false;
    bool m_mostrada = false;
};
