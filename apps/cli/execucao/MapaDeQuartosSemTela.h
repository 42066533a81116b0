#pragma once

#include "Contagem.h"
#include "ExecutorRelatorio.h"
#include "OpcoesDaTela.h"

#include <vector>

namespace cli {

// A quarters map window run unseen, set by its table of options: the run opens the report's
// data set and, when the legend box is ticked, the legend's; the summary counts quarters.
template <typename Tela, const std::vector<OpcaoDaTela<Tela>>& (*tabela)()>
class MapaDeQuartosSemTela : public RelatorioSemTela {
public:
    void mostra() override { m_tela.FormShow(); }
    void aplicaFiltros(const QCommandLineParser& opcoes) override {
        aplicaOpcoes(tabela(), opcoes, m_tela);
    }
    void prepara() override { m_tela.PreparaRelatorio(); }
    void preparaResumo() override { m_tela.AntecipaLegenda(); }
    QString nomeDoResumo() const override {
        return m_tela.cdsLegenda.isActive() ? QStringLiteral("legenda") : QString();
    }
    platform::report::Report& relatorio() override { return m_tela.ppRelatorio; }
    // The report's data set and the legend's.
    static QStringList conjuntos() {
        return {QStringLiteral("cds_Relatorio"), QStringLiteral("cdsLegenda")};
    }
    std::vector<Conjunto> conjuntosAbertos() const override {
        std::vector<Conjunto> abertos{{conjuntos()[0], &m_tela.cds_Relatorio}};
        if (m_tela.cdsLegenda.isActive()) {
            abertos.push_back({conjuntos()[1], &m_tela.cdsLegenda});
        }
        return abertos;
    }
    QString quantidade() const override {
        return contagem(m_tela.cds_Relatorio.recordCount(), "quarto", "quartos");
    }

private:
    Tela m_tela;
};

} // namespace cli
