#include "ExecutaConsultasR13.h"

#include "ConsultasR13.h"
#include "platform/data/Query.h"

using platform::data::DataSet;
using platform::data::Query;

namespace testesr13 {

DataSet abreRelatorio(platform::data::Connection& conexao, const FiltrosR13& f) {
    Query q(&conexao);
    q.setSql(QString::fromUtf8(ConsultasR13::Q_Relatorio));
    defineParametrosRelatorio(q.params(), f);
    q.open();
    return q.takeResult();
}

DataSet abreLegenda(platform::data::Connection& conexao, const FiltrosR13& f) {
    Query q(&conexao);
    q.setSql(QString::fromUtf8(ConsultasR13::Q_Legenda));
    defineParametrosLegenda(q.params(), f);
    q.open();
    return q.takeResult();
}

} // namespace testesr13
