#include "FiltrosR20.h"

using platform::data::ParameterList;

namespace {

void defineAbate(ParameterList& p, const FiltrosR20& f) {
    p.byName(QStringLiteral("FILTRAR_DATA_ABATE")).setAsInteger(f.filtrarAbate ? 1 : 0);
    p.byName(QStringLiteral("DATA_ABATE_INICIAL")).setAsDate(f.abateDe);
    p.byName(QStringLiteral("DATA_ABATE_FINAL")).setAsDate(f.abateAte);
}

} // namespace

void defineParametrosRelatorio(ParameterList& p, const FiltrosR20& f) {
    p.byName(QStringLiteral("data_inicial")).setAsDate(f.producaoDe);
    p.byName(QStringLiteral("data_final")).setAsDate(f.producaoAte);
    p.byName(QStringLiteral("id_linha_producao")).setAsFloat(f.linha);
    p.byName(QStringLiteral("filtrar_data_producao")).setAsInteger(f.filtrarProducao ? 1 : 0);
    defineAbate(p, f);
    p.byName(QStringLiteral("filtrar_tipo_peca")).setAsInteger(f.filtrarTipoPeca ? 1 : 0);
    p.byName(QStringLiteral("filtrar_destino")).setAsInteger(f.filtrarDestino ? 1 : 0);
    p.byName(QStringLiteral("CODIGO_PRODUTO")).setAsFloat(f.produto);
}

void defineParametrosEntradas(ParameterList& p, const FiltrosR20& f) {
    p.byName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(f.linha);
    p.byName(QStringLiteral("AGRUPAR_HABILITACAO")).setAsFloat(f.agruparHabilitacao ? 1 : 0);
    defineAbate(p, f);
    p.byName(QStringLiteral("FILTRAR_DESTINO")).setAsInteger(f.filtrarDestino ? 1 : 0);
    p.byName(QStringLiteral("CODIGO_PRODUTO")).setAsFloat(f.produto);
}

void defineParametrosSemSaida(ParameterList& p, const FiltrosR20& f) {
    p.byName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(f.linha);
    defineAbate(p, f);
    p.byName(QStringLiteral("CODIGO_PRODUTO")).setAsFloat(f.produto);
    // The runs' dates always limit the orders, whether or not the production dates filter.
    p.byName(QStringLiteral("DATA_INICIAL")).setAsDate(f.producaoDe);
    p.byName(QStringLiteral("DATA_FINAL")).setAsDate(f.producaoAte);
}

void defineParametrosOrdensPeriodo(ParameterList& p, const FiltrosR20& f) {
    p.byName(QStringLiteral("id_linha_producao")).setAsFloat(f.linha);
    p.byName(QStringLiteral("filtrar_data_producao")).setAsInteger(f.filtrarProducao ? 1 : 0);
    p.byName(QStringLiteral("data_producao_inicial")).setAsDate(f.producaoDe);
    p.byName(QStringLiteral("data_producao_final")).setAsDate(f.producaoAte);
    p.byName(QStringLiteral("filtrar_data_abate")).setAsInteger(f.filtrarAbate ? 1 : 0);
    p.byName(QStringLiteral("data_abate_inicial")).setAsDate(f.abateDe);
    p.byName(QStringLiteral("data_abate_final")).setAsDate(f.abateAte);
}
