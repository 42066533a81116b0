#include "ExecutaConsultasR13.h"

#include "ConsultasR13.h"
#include "platform/data/Query.h"

using platform::data::DataSet;
using platform::data::ParameterList;
using platform::data::Query;

namespace testesr13 {

namespace {

void defineJanelas(ParameterList& p, const FiltrosR13& f) {
    p.byName(QStringLiteral("DATA_ABATE")).setAsDate(f.abateDe);
    p.byName(QStringLiteral("DATA_ABATE_FINAL"))
        .setAsDateTime(QDateTime(f.abateAte, QTime(23, 59, 59)));
    p.byName(QStringLiteral("DATA_INICIAL")).setAsDateTime(f.desossaDe);
    p.byName(QStringLiteral("DATA_FINAL")).setAsDateTime(f.desossaAte);
}

} // namespace

DataSet abreRelatorio(platform::data::Connection& conexao, const FiltrosR13& f) {
    Query q(&conexao);
    q.setSql(QString::fromUtf8(ConsultasR13::Q_Relatorio));
    ParameterList& p = q.params();
    defineJanelas(p, f);
    p.byName(QStringLiteral("ORDENACAO")).setAsFloat(f.porHorario ? 1 : 0);
    p.byName(QStringLiteral("filtrar_data_abate")).setAsInteger(f.filtrarAbate ? 1 : 0);
    p.byName(QStringLiteral("filtrar_data_desossa")).setAsInteger(f.filtrarDesossa ? 1 : 0);
    p.byName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(f.linha);
    p.byName(QStringLiteral("REFERENCIA_RASTREABILIDADE")).setAsInteger(f.referencia);
    p.byName(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(f.habilitacao);
    p.byName(QStringLiteral("IMPRIME_CARCACA_SEQUESTRO")).setAsFloat(f.sequestro ? 1 : 0);
    p.byName(QStringLiteral("FILTRAROP")).setAsInteger(f.filtrarOP ? 1 : 0);
    q.open();
    return q.takeResult();
}

DataSet abreLegenda(platform::data::Connection& conexao, const FiltrosR13& f) {
    Query q(&conexao);
    q.setSql(QString::fromUtf8(ConsultasR13::Q_Legenda));
    ParameterList& p = q.params();
    defineJanelas(p, f);
    p.byName(QStringLiteral("filtrar_data_abate")).setAsFloat(f.filtrarAbate ? 1 : 0);
    p.byName(QStringLiteral("filtrar_data_desossa")).setAsFloat(f.filtrarDesossa ? 1 : 0);
    p.byName(QStringLiteral("id_linha_producao")).setAsFloat(f.linha);
    p.byName(QStringLiteral("REFERENCIA_RASTREABILIDADE"))
        .setAsFloat(static_cast<double>(f.referencia));
    p.byName(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(f.habilitacao);
    p.byName(QStringLiteral("IMPRIME_CARCACA_SEQUESTRO")).setAsFloat(f.sequestro ? 1 : 0);
    p.byName(QStringLiteral("FILTRAROP")).setAsFloat(f.filtrarOP ? 1 : 0);
    q.open();
    return q.takeResult();
}

} // namespace testesr13
