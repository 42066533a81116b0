#include "ProductRoutines.h"

namespace platform::productdb {

const std::vector<platform::data::RoutineName>& productRoutines() {
    static const std::vector<platform::data::RoutineName> routines = {
        {QStringLiteral("KORVA.SET_NLS_PARAMETERS"), true},
        {QStringLiteral("KORVA.PKG_KORVA.SET_EMPRESA"), false},
        {QStringLiteral("KORVA.PKG_KORVA.GET_EMPRESA"), true},
        {QStringLiteral("KORVA.PERMISSAO_EMPRESA"), false},
        {QStringLiteral("KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO"), false},
        {QStringLiteral("KORVA_VEN.NOTAS_PEDIDO"), false},
        {QStringLiteral("KORVA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE"), false},
        {QStringLiteral("KORVA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE"), false},
    };
    return routines;
}

} // namespace platform::productdb
