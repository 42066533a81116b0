#include "PassosExecucao.h"

#include "RotinasBanco.h"
#include "U_Global_Library.h"
#include "platform/data/Query.h"

#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

using platform::data::Value;

bool LeImprimeDataEmissao(const Value& codigoEmpresa) {
    platform::data::Query emissao(&Global_Library->DBXConnection);
    emissao.setSql(QStringList{QStringLiteral("select data_emissao_relatorio"),
                               QStringLiteral("  from korva_pec.parametros"),
                               QStringLiteral("  where codigo_empresa = :codigo_empresa")});
    emissao.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa.toDouble());
    emissao.open();
    return !emissao.result().isEmpty() && emissao.result().value(0, 0).toDouble() == 1;
}

void CarregaLogotipoUmaVez(platform::report::ReportItem& imagem, bool& carregado) {
    if (!imagem.visible || carregado) {
        return;
    }
    carregado = true;
    try {
        if (const auto logo = CarregaLogotipoEmpresa()) {
            imagem.image = *logo;
        }
    } catch (const std::exception&) {
        // Without a logo the report still prints.
    }
}

ListaDigitada InsereListaInteiros(qint32 chave, const QString& memo, const QString& semFiltro) {
    LimpaClausulaIn(chave);
    ListaDigitada lista;
    // Each value once: a query that joins the list as a row source would count a value typed
    // twice twice.
    QSet<qint32> escritos;
    static const QRegularExpression inteiro(QStringLiteral("^\\s*[+-]?\\d+$"));
    for (const QString& linha : memo.split(QLatin1Char('\n'))) {
        if (linha.trimmed().isEmpty()) {
            continue;
        }
        bool ok = inteiro.match(linha).hasMatch();
        const qint32 valor = ok ? linha.trimmed().toInt(&ok) : 0;
        if (!ok) {
            throw std::runtime_error(
                QStringLiteral("'%1' não é um valor inteiro válido").arg(linha).toStdString());
        }
        if (!escritos.contains(valor)) {
            InsereClausulaIn(chave, Value::int32(valor));
            escritos.insert(valor);
        }
        lista.filtrar = true;
        if (!lista.texto.trimmed().isEmpty()) {
            lista.texto += QStringLiteral(", ");
        }
        lista.texto += linha;
    }
    if (lista.texto.trimmed().isEmpty()) {
        lista.texto = semFiltro;
    }
    return lista;
}
