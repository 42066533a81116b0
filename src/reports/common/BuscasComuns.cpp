#include "BuscasComuns.h"

#include "RotinasBanco.h"

#include <stdexcept>

using platform::data::Value;

RegraBuscaCodigo regraFamilia() {
    return {QStringLiteral("KORVA_PCP.FAMILIA"),
            QStringLiteral("DESCRICAO"),
            QStringLiteral("CODIGO_FAMILIA"),
            QStringLiteral("<Todas>"),
            QStringLiteral("Família de Rendimento não encontrada no Sistema!"),
            TipoMensagem::Aviso,
            true};
}

RegraBuscaCodigo regraHabilitacao() {
    return {QStringLiteral("KORVA_PEC.DESTINO_ABATE"),
            QStringLiteral("DESCRICAO"),
            QStringLiteral("ID_DESTINO_ABATE"),
            QStringLiteral("<Todas>"),
            QStringLiteral("Habilitação não encontrada!"),
            TipoMensagem::Erro,
            false};
}

QString sqlPesquisaHabilitacao() {
    return QStringLiteral(
        "SELECT ID_DESTINO_ABATE \"Código\", COALESCE(SIGLA, '') || ' - ' || "
        "COALESCE(DESCRICAO, '') \"Descrição\", ATIVO "
        "FROM KORVA_PEC.DESTINO_ABATE UNION ALL SELECT 0, '< Todos >', 0 FROM DUAL");
}

qint32 referenciaDaFamilia(double codigoFamilia, qint32 anterior) {
    if (codigoFamilia == 0) {
        return 0;
    }
    const Value referencia = BuscaValorCampo(
        QStringLiteral("korva_pcp.familia"), QStringLiteral("referencia_rastreabilidade"),
        QStringLiteral("codigo_familia"), QString(), Value::float64(codigoFamilia));
    if (referencia.isNull()) {
        return anterior;
    }
    bool ok = false;
    const qint32 valor = referencia.toString().toInt(&ok);
    if (!ok) {
        throw std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido")
                                     .arg(referencia.toString())
                                     .toStdString());
    }
    return valor;
}
