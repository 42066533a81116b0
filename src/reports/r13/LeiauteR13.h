#pragma once

#include "platform/data/DataSet.h"
#include "platform/report/ReportModel.h"

// The printed form of the deboned quarters map: page set-up, bands, groups, totals, the
// legend sub-report and the observation, and the column placements the window's boxes pick.
// The window fills the texts that depend on its filters in the report's events.
class LeiauteR13 {
public:
    // The report reads `relatorio`; its legend reads `legenda`. Both must outlive it.
    LeiauteR13(platform::data::DataSet* relatorio, platform::data::DataSet* legenda);
    LeiauteR13(const LeiauteR13&) = delete;
    LeiauteR13& operator=(const LeiauteR13&) = delete;

    platform::report::Report ppRelatorio;

    // An item of any band, group band or sub-report band, by name; throws when unknown.
    platform::report::ReportItem& item(const QString& nome);
    platform::report::SubReport& ppSubReport1();
    platform::report::SubReport& observacao();

    // The four column layouts of the weight and deboning-time boxes.
    void AjustaLayout(bool exibePeso, bool exibeHorario);
    void LayoutPesoHorario();
    void LayoutSomentePeso();
    void LayoutSomenteHorario();
    void LayoutSemPesoHorario();
    void ExibePeso();
    void OcultaPeso();
    void ExibeHorario();
    void OcultaHorario();
    // Shows the cold-room column in its designed place, or hides it and closes up the
    // four columns after it.
    void AjustaColunaCamara(bool exibeCamara);

private:
    void montaCabecalho();
    void montaGrupos();
    void montaDetalhe();
    void montaSumario();
    void montaRodape();
    void montaLegenda();
    void defineVisivel(const QStringList& nomes, bool visivel);
    void colocaColunasAposSisbov(int leiaute);

    // The observation prints after the legend: a one-row sub-report after it in the
    // summary, whose title holds the observation region.
    platform::data::DataSet m_umaLinha;
};
