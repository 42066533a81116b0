#include "ModeloSQL.h"

void restauraModelo(platform::data::Query& consulta, const QString& modelo) {
    consulta.close();
    consulta.clearSql();
    consulta.params().clear();
    consulta.setSql(modelo);
}
