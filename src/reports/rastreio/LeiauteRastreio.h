#pragma once

#include "SecoesRastreio.h"
#include "platform/report/ReportModel.h"

// The printed recall trace: a first page read at a glance (the start, the counts and weights
// of each level, and the flow from the animals to the clients drawn as boxes and arrows), then
// one section per level, as a recall is worked: clients to notify, shipments, product lots,
// production batches, quarters and their fate, animals. The standard page header and footer.
class LeiauteRastreio {
public:
    // The report reads the sections' data sets, which must outlive it.
    explicit LeiauteRastreio(SecoesRastreio* secoes);
    LeiauteRastreio(const LeiauteRastreio&) = delete;
    LeiauteRastreio& operator=(const LeiauteRastreio&) = delete;

    platform::report::Report ppRelatorio;

    platform::report::ReportItem& item(const QString& nome);
    // The first page's texts from the sections' counts: the levels' table and the flow's boxes.
    void preencheResumo();

private:
    void montaCabecalho();
    void montaPrimeiraPagina();
    void montaSecoes();
    void montaRodape();

    SecoesRastreio* m_secoes;
};
