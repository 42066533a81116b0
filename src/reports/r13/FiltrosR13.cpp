#include "FiltrosR13.h"

#include "LimitesPeriodo.h"

using platform::data::ParameterList;

namespace {

void defineJanelas(ParameterList& p, const FiltrosR13& f) {
    p.byName(QStringLiteral("DATA_ABATE")).setAsDate(f.abateDe);
    // Oracle adds 0.99999 day to the final slaughter date: the last second of that day.
    p.byName(QStringLiteral("DATA_ABATE_FINAL")).setAsDateTime(fimDoDia(f.abateAte));
    p.byName(QStringLiteral("DATA_INICIAL")).setAsDateTime(f.desossaDe);
    p.byName(QStringLiteral("DATA_FINAL")).setAsDateTime(f.desossaAte);
}

} // namespace

void defineParametrosRelatorio(ParameterList& p, const FiltrosR13& f) {
    defineJanelas(p, f);
    p.byName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(f.linha);
    p.byName(QStringLiteral("REFERENCIA_RASTREABILIDADE")).setAsInteger(f.referencia);
    p.byName(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(f.habilitacao);
    p.byName(QStringLiteral("IMPRIME_CARCACA_SEQUESTRO")).setAsFloat(f.sequestro ? 1 : 0);
    p.byName(QStringLiteral("FILTRAROP")).setAsInteger(f.filtrarOP ? 1 : 0);
    p.byName(QStringLiteral("filtrar_data_abate")).setAsInteger(f.filtrarAbate ? 1 : 0);
    p.byName(QStringLiteral("filtrar_data_desossa")).setAsInteger(f.filtrarDesossa ? 1 : 0);
    p.byName(QStringLiteral("ORDENACAO")).setAsFloat(f.porHorario ? 1 : 0);
}

void defineParametrosLegenda(ParameterList& p, const FiltrosR13& f) {
    defineJanelas(p, f);
    p.byName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(f.linha);
    p.byName(QStringLiteral("REFERENCIA_RASTREABILIDADE")).setAsFloat(f.referencia);
    p.byName(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(f.habilitacao);
    p.byName(QStringLiteral("IMPRIME_CARCACA_SEQUESTRO")).setAsFloat(f.sequestro ? 1 : 0);
    p.byName(QStringLiteral("FILTRAROP")).setAsFloat(f.filtrarOP ? 1 : 0);
    p.byName(QStringLiteral("filtrar_data_abate")).setAsFloat(f.filtrarAbate ? 1 : 0);
    p.byName(QStringLiteral("filtrar_data_desossa")).setAsFloat(f.filtrarDesossa ? 1 : 0);
}
