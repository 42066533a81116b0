#pragma once

#include "C_Print_Form7.h"
#include "LeiauteRastreio.h"
#include "SecoesRastreio.h"
#include "TracaRastreio.h"

#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class LinhaCodigo;
class TNumEdit;

// "Rastreio de Recolhimento": from one animal, production batch, traceability code, client
// order or invoice to everything it touched. The screen picks the kind of start and its
// values; the run traces, builds the sections and the printed report.
class TF_RRastreioRecolhimento : public TCF_Print_Form7 {
    Q_OBJECT

public:
    explicit TF_RRastreioRecolhimento(QWidget* owner = nullptr);

    QComboBox* cbInicio;
    QLineEdit* edtBrinco;
    QLineEdit* edtCodigo;
    QDateTimeEdit* dtData;
    QCheckBox* cbFiltrarData; // an ear tag's slaughter date is optional
    TNumEdit* edtNumero;  // a code as typed: no decimals, no thousands separator
    LinhaCodigo* linhaEmpresa; // the company row: its field, search button and status label
    TNumEdit* edtEmpresa;
    QLineEdit* edtRecolhidos; // boxes or lots already recovered, by number
    QLabel* lblData;
    QLabel* lblNumero;

    // The sections the report prints, remade by each run.
    SecoesRastreio secoes;
    LeiauteRastreio Leiaute{&secoes};
    platform::report::Report& ppRelatorio = Leiaute.ppRelatorio;
    // The last run's trace (its graph for the command line's JSON).
    std::unique_ptr<Rastreio> rastreio;

    // The kind of start the combo box offers, in its order.
    static InicioRastreio::Tipo tipoDoIndice(int indice);
    // The show step: today's date from the server.
    void FormShow();
    void cbInicioChange();
    // The start as the controls hold it.
    InicioRastreio inicio() const;
    // Traces and builds the sections; an unknown or ambiguous start stops with its message.
    void PreparaRelatorio();
    void B_VisualizaClick(QObject* sender) override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void ppRelatorioBeforePrint();
    // Each kind of start keeps the number typed for it: an order number never becomes a
    // slaughter sequence when "Começar por" changes.
    std::map<InicioRastreio::Tipo, double> m_numeros;
    InicioRastreio::Tipo m_tipoDoNumero = InicioRastreio::Tipo::Nenhum;
    bool m_mostrada = false;
    bool m_logoCarregado = false;
};
