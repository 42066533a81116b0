#pragma once

#include "C_Print_Form7.h"
#include "ConsultaParalela.h"
#include "FiltrosR13.h"
#include "LeiauteR13.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class LinhaCodigo;
class LinhaPeriodo;
class TNumEdit;

// R13 "Mapeamento de Quartos Desossados": the filters of the deboned quarters map, their
// checks and searches, the production-order key list, and the run that binds the queries'
// parameters and opens the report's data.
class TF_RMapeamentoDesossaV7 : public TCF_Print_Form7 {
    Q_OBJECT

public:
    explicit TF_RMapeamentoDesossaV7(QWidget* owner = nullptr);

    QComboBox* DBLookupComboBoxLinha;
    // The filter rows; the members below point at their pieces.
    LinhaCodigo* linhaFamilia;
    LinhaCodigo* linhaHabilitacao;
    LinhaPeriodo* periodoAbate;
    LinhaPeriodo* periodoDesossa;
    TNumEdit* edtFamilia;
    QToolButton* btnFamilia;
    QLabel* lblFamilia;
    QDateTimeEdit* cxDateEditDataAbate;
    QDateTimeEdit* cxDateEditDataAbateFinal;
    QCheckBox* cbFiltrarDataAbate;
    QDateTimeEdit* cxDateEditDataDesossaInicial;
    QDateTimeEdit* cxDateEditDataDesossaFinal;
    QCheckBox* cbFiltrarDataDesossa;
    TNumEdit* edtHabilitacao;
    QToolButton* btnHabiitacao;
    QLabel* lblHabilitacao;
    QPlainTextEdit* edtOrdemProducao;
    QToolButton* btnOrdemProducao;
    QLabel* txtOrdemProducao;
    QPlainTextEdit* edtObservacao;
    QCheckBox* cbCamarasSequestro;
    QCheckBox* ckbExibePeso;
    QCheckBox* ckbExibeHorario;
    QCheckBox* CkB_ExibirLegenda;
    QCheckBox* chkExebirCamara;
    QRadioButton* rgOrdenacaoSequencia;
    QRadioButton* rgOrdenacaoHorario;

    platform::data::Query Q_LinhaProducao;
    platform::data::Query Q_Familia;
    platform::data::Query Q_Relatorio;
    platform::data::Query Q_Legenda;
    platform::data::DataSet cds_LinhaProducao;
    platform::data::DataSet cdsFamilia;
    platform::data::DataSet cds_Relatorio;
    platform::data::DataSet cdsLegenda;

    // The printed report over cds_Relatorio and cdsLegenda.
    LeiauteR13 Leiaute{&cds_Relatorio, &cdsLegenda};
    platform::report::Report& ppRelatorio = Leiaute.ppRelatorio;

    bool ImprimiDataEmissao = false;
    qint32 referencia_rastreabilidade = 0;
    qint16 filtrarOP = 0;
    QString listaOPFiltro;
    qint16 filtrarDataAbate = 0;
    qint16 filtrarDataDesossa = 0;

    void FormShow();
    void cbFiltrarDataAbateClick();
    void cbFiltrarDataDesossaClick();
    void edtFamiliaExit();
    void btnFamiliaClick();
    void edtHabilitacaoExit();
    void btnHabiitacaoClick();
    void edtOrdemProducaoExit();
    void btnOrdemProducaoClick();
    void InsereOrdensProducao();
    void B_VisualizaClick(QObject* sender) override;
    // Steps of the run up to the report's data: key list, checks, parameters, data opened,
    // issue-date setting.
    void PreparaRelatorio();
    // The report's events: before each generation, before each page header, before the
    // summary.
    void ppRelatorioBeforePrint();
    void ppHeaderBand1BeforePrint();
    void ppSummaryBand1BeforePrint();
    // The legend read ahead of the run's generations (a run without the window reads it apart
    // to time it).
    void AntecipaLegenda() { ppSummaryBand1BeforePrint(); }
    // The index of the ordering radio group: 0 slaughter sequence, 1 deboning time.
    int rgOrdenacao() const;
    // The run's filters as values, from the controls and the fields the run's steps set.
    FiltrosR13 filtros() const;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void HabilitaDataAbate(bool habilitado);
    void HabilitaDataDesossa(bool habilitado);
    double linhaEscolhida() const;
    bool m_logoCarregado = false;
    bool m_mostrada = false;
    // The legend started with the report's data, taken by the first generation that wants it.
    std::unique_ptr<ConsultaParalela> m_legendaParalela;
};
