#pragma once

#include "C_Print_Form7.h"
#include "ConsultaParalela.h"
#include "FiltrosR14.h"
#include "LeiauteR14.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QToolButton;
class LinhaCodigo;
class LinhaPeriodo;
class TNumEdit;

// R14 "Mapeamento Expedição Quartos": the filters of the quarters shipping map, their checks
// and searches, and the run that restores the query templates, inserts the filters' conditions,
// binds the parameters and opens the report's data.
class TF_RMapeamentoExpedicaoQuartosV7 : public TCF_Print_Form7 {
    Q_OBJECT

public:
    explicit TF_RMapeamentoExpedicaoQuartosV7(QWidget* owner = nullptr);

    QComboBox* DBLookupComboBoxLinha;
    // The filter rows; the members below point at their pieces.
    LinhaCodigo* linhaFamilia;
    LinhaCodigo* linhaHabilitacao;
    LinhaCodigo* linhaPedido;
    LinhaPeriodo* periodoAbate;
    LinhaPeriodo* periodoCarregamento;
    TNumEdit* edtFamilia;
    QToolButton* btnFamilia;
    QLabel* lblFamilia;
    QDateTimeEdit* cxDateEditDataAbate;
    QDateTimeEdit* cxDateEditDataAbateFinal;
    QCheckBox* cbFiltrarDataAbate;
    QDateTimeEdit* cxDtCarregamentoInicial;
    QDateTimeEdit* cxDtCarregamentoFinal;
    QCheckBox* cbFiltrarDataCarregamento;
    TNumEdit* edtHabilitacao;
    QToolButton* btnHabiitacao;
    QLabel* lblHabilitacao;
    TNumEdit* edRomaneio;
    QToolButton* SpeedButton1;
    QLabel* lblRomaneio_ini;
    TNumEdit* edtPedido;
    QToolButton* spbBuscaPedidos;
    QLabel* lblDescricaoPedido;
    QLineEdit* EdtSIF;
    QLabel* lblSifFiltrado;
    QCheckBox* CkB_ExibirLegenda;
    QCheckBox* ckbExibirHorarioDesessa;

    platform::data::Query Q_LinhaProducao;
    platform::data::Query Q_Familia;
    platform::data::Query Q_Relatorio;
    platform::data::Query Q_Legenda;
    platform::data::DataSet cds_LinhaProducao;
    platform::data::DataSet cds_Familia;
    platform::data::DataSet cds_Relatorio;
    platform::data::DataSet cdsLegenda;

    // The printed report over cds_Relatorio and cdsLegenda.
    LeiauteR14 Leiaute{&cds_Relatorio, &cdsLegenda};
    platform::report::Report& ppRelatorio = Leiaute.ppRelatorio;

    qint32 referencia_rastreabilidade = 0;
    bool ImprimiDataEmissao = false;
    // The clean query texts, kept at show time and restored before each run.
    QString SQL_QRelatorio;
    QString SQL_QLegenda;

    void FormShow();
    void cbFiltrarDataAbateClick();
    void cbFiltrarDataCarregamentoClick();
    void edtFamiliaExit();
    void btnFamiliaClick();
    void edtHabilitacaoExit();
    void btnHabiitacaoClick();
    void edRomaneioExit();
    void SpeedButton1Click();
    void edtPedidoExit();
    void spbBuscaPedidosClick();
    void NumEditSIFExit();
    void B_VisualizaClick(QObject* sender) override;
    // The run up to the report's data: checks, templates, filters, data opened, issue date.
    void PreparaRelatorio();
    // The report's events: before each generation, before each page header, before the
    // summary.
    void ppRelatorioBeforePrint();
    void ppHeaderBand1BeforePrint();
    void ppSummaryBand1BeforePrint();
    // The legend read ahead of the next generation, which takes it instead of reading it
    // again (a run without the window reads it apart to time it).
    void AntecipaLegenda();
    // The run's filters as values, from the controls and the fields the run's steps set.
    FiltrosR14 filtros() const;
    // The order search's list: the orders of the romaneio in the field, or of every romaneio.
    QString sqlPesquisaPedidos() const;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void HabilitaDataAbate(bool habilitado);
    void HabilitaDataCarregamento(bool habilitado);
    double linhaEscolhida() const;
    bool m_logoCarregado = false;
    bool m_mostrada = false;
    double m_pesoFinalExpedicao = 0;
    bool m_legendaAntecipada = false;
    // The legend started with the report's data: the first generation's.
    std::unique_ptr<ConsultaParalela> m_legendaParalela;
};
