#pragma once

#include "platform/data/DataSet.h"
#include "platform/report/ReportModel.h"

// The printed form of the quarters shipping map: page set-up, the header's filter summary, the
// five nested groups with their boxes and counts, the detail grid, the summary with the grand
// count and the legend sub-report, and the footer. The window fills the texts that depend on
// its filters in the report's events.
class LeiauteR14 {
public:
    // The report reads `relatorio`; its legend reads `legenda`. Both must outlive it.
    LeiauteR14(platform::data::DataSet* relatorio, platform::data::DataSet* legenda);
    LeiauteR14(const LeiauteR14&) = delete;
    LeiauteR14& operator=(const LeiauteR14&) = delete;

    platform::report::Report ppRelatorio;

    // An item of any band, group band or sub-report band, by name; throws when unknown.
    platform::report::ReportItem& item(const QString& nome);
    platform::report::SubReport& ppSubReport1();

private:
    void montaCabecalho();
    void montaGrupos();
    void montaDetalhe();
    void montaSumario();
    void montaLegenda();
    void montaRodape();
};
