#pragma once

#include "platform/data/DataSet.h"
#include "platform/report/ReportModel.h"

// The printed form of the deboning production synthesis: a page per production order, its
// inputs above its production (one of two input sub-reports), totals by destination and order,
// the observation, and the footer with the signature lines. The window fills the texts that
// depend on its filters, and re-reads the inputs of each order, in the report's events.
class LeiauteR20 {
public:
    // The report reads `relatorio`; the two input lists read `entradas` and `porHabilitacao`.
    // All three must outlive it.
    LeiauteR20(platform::data::DataSet* relatorio, platform::data::DataSet* entradas,
               platform::data::DataSet* porHabilitacao);
    LeiauteR20(const LeiauteR20&) = delete;
    LeiauteR20& operator=(const LeiauteR20&) = delete;

    platform::report::Report ppRelatorio;

    // An item of any band, group band or sub-report band, by name; throws when unknown.
    platform::report::ReportItem& item(const QString& nome);
    platform::report::SubReport& ppSubReport1();
    platform::report::SubReport& ppSubRptRelEntrTotalPorHabilit();
    // The group on OP whose header holds the input sub-reports (group 3 of the layout).
    platform::report::Group& grupoEntradas();

    // The signature lines and their captions.
    void MostraAssinaturas(bool mostrar);
    // The input description's font by its length: 8 pt up to 10 characters, 6 pt past them.
    void AjustaFonteDescricaoEntrada(const QString& descricao);

private:
    void montaCabecalho();
    void montaGrupos();
    void montaDetalhe();
    void montaEntradas(platform::data::DataSet* entradas);
    void montaEntradasPorHabilitacao(platform::data::DataSet* porHabilitacao);
    void montaSumario();
    void montaRodape();

    // The production's column headings print under whichever input list printed: the title of
    // a one-row sub-report after the two.
    platform::data::DataSet m_umaLinha;
};
