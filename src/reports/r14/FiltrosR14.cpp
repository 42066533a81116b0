#include "FiltrosR14.h"

#include "ModeloSQL.h"
#include "RotinasBanco.h"

using platform::data::ParameterList;
using platform::data::Query;

namespace {

const QString kFiltroAbate = QStringLiteral("/*FILTRODATAABATE*/");
const QString kFiltroCarregamento = QStringLiteral("/*FILTRODATACARREGAMENTO*/");
const QString kFiltroRomaneio = QStringLiteral("/*FILTRARROMANEIO*/");

// The conditions every branch of both queries takes; the slaughter-date one differs by a blank
// between the two queries and is given by the caller.
void insereFiltros(Query& consulta, const FiltrosR14& f, const QString& condicaoAbate) {
    if (f.filtrarAbate) {
        SubstituiTextoSQL(consulta, kFiltroAbate, condicaoAbate);
    }
    if (f.filtrarCarregamento) {
        SubstituiTextoSQL(consulta, kFiltroCarregamento,
                          QStringLiteral("AND IPL.DATA_MOVIMENTACAO BETWEEN :DATA_CARREGA_INI AND "
                                         ":DATA_CARREGA_FIM"));
    }
    if (f.romaneio > 0) {
        SubstituiTextoSQL(consulta, kFiltroRomaneio,
                          QStringLiteral("AND  P.SEQUENCIAL_ROMANEIO   = :SEQUENCIAL_ROMANEIO"));
    }
}

void defineComuns(ParameterList& p, const FiltrosR14& f) {
    p.byName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(f.linha);
    p.byName(QStringLiteral("REFERENCIA_RASTREABILIDADE")).setAsInteger(f.referencia);
    p.byName(QStringLiteral("ID_DESTINO_ABATE")).setAsFloat(f.habilitacao);
    p.byName(QStringLiteral("codigo_sif")).setAsString(f.sif);
    p.byName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(f.pedido);
}

void defineFiltros(ParameterList& p, const FiltrosR14& f) {
    if (f.filtrarAbate) {
        p.byName(QStringLiteral("DATA_ABATE_INICIAL")).setAsDate(f.abateDe);
        p.byName(QStringLiteral("DATA_ABATE_FINAL")).setAsDate(f.abateAte);
    }
    if (f.filtrarCarregamento) {
        p.byName(QStringLiteral("DATA_CARREGA_INI")).setAsDateTime(f.carregamentoDe);
        p.byName(QStringLiteral("DATA_CARREGA_FIM")).setAsDateTime(f.carregamentoAte);
    }
    if (f.romaneio > 0) {
        p.byName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(f.romaneio);
    }
}

} // namespace

double pesoFinalExpedicaoConfigurado() {
    const platform::data::Value gerar = LeConfiguracao(QStringLiteral("GERAR_ESTOQUE_ABATE"));
    return !gerar.isNull() && gerar.toString() == QLatin1String("P") ? 1 : 0;
}

void preparaConsultaRelatorio(Query& consulta, const QString& modelo, const FiltrosR14& f) {
    restauraModelo(consulta, modelo);
    insereFiltros(consulta, f,
                  QStringLiteral("AND R.DATA_ABATE BETWEEN :DATA_ABATE_INICIAL AND "
                                 ":DATA_ABATE_FINAL"));
    ParameterList& p = consulta.params();
    defineComuns(p, f);
    p.byName(QStringLiteral("PESO_FINAL_EXPEDICAO")).setAsFloat(f.pesoFinalExpedicao);
    if (f.filtrarAbate) {
        p.byName(QStringLiteral("DATA_ABATE")).setAsDate(f.abateDe);
    } else {
        p.byName(QStringLiteral("DATA_ABATE")).setNull();
    }
    defineFiltros(p, f);
}

void preparaConsultaLegenda(Query& consulta, const QString& modelo, const FiltrosR14& f) {
    restauraModelo(consulta, modelo);
    insereFiltros(consulta, f,
                  QStringLiteral("AND R.DATA_ABATE BETWEEN :DATA_ABATE_INICIAL AND "
                                 ":DATA_ABATE_FINAL "));
    defineComuns(consulta.params(), f);
    defineFiltros(consulta.params(), f);
}
