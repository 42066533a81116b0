#include "RotinasBanco.h"

#include "FormatoDataPadrao.h"
#include "U_Global_Library.h"
#include "platform/data/DataSet.h"

#include <algorithm>
#include <stdexcept>

using platform::data::Query;
using platform::data::Value;
using platform::data::ValueKind;

namespace {

Query novaConsulta() {
    return Query(&Global_Library->DBXConnection);
}

} // namespace

std::optional<QImage> CarregaLogotipoEmpresa() {
    try {
        Query consulta = novaConsulta();
        consulta.setSql(
            QStringList{QStringLiteral("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA"),
                        QStringLiteral(" WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA")});
        consulta.open();
        if (consulta.result().isEmpty() || consulta.result().fieldValue(0).isNull()) {
            return std::nullopt;
        }
        QImage imagem;
        if (!imagem.loadFromData(consulta.result().fieldValue(0).toBlob(), "BMP")) {
            return std::nullopt;
        }
        return imagem;
    } catch (...) {
        // A header without a logo is better than a report that does not print.
        return std::nullopt;
    }
}

Value BuscaValorCampo(const QString& tabela, const QString& campoResultado,
                      const QString& campoChave, const QString& condicaoExtra,
                      const Value& valorChave) {
    Query consulta = novaConsulta();
    QStringList linhas{QStringLiteral("SELECT ") + campoResultado + QStringLiteral(" FROM ") +
                       tabela + QStringLiteral(" WHERE ") + campoChave + QStringLiteral(" = :1")};
    if (!condicaoExtra.isEmpty()) {
        linhas << QStringLiteral("AND (") + condicaoExtra + QStringLiteral(")");
    }
    consulta.setSql(linhas);
    consulta.paramByName(QStringLiteral("1")).setValue(valorChave);
    consulta.open();
    if (consulta.result().isEmpty()) {
        return Value::null();
    }
    // A date reads as the screens write dates, not in the stored form.
    const Value resultado = consulta.result().fieldValue(0);
    if (resultado.kind() == ValueKind::DateTime) {
        return Value::text(
            FormatoDataPadrao::DateTimeToStr(resultado.dateValue(), resultado.timeValue()));
    }
    return Value::text(resultado.toString());
}

Value LeConfiguracao(const QString& campo) {
    Query consulta = novaConsulta();
    consulta.setSql(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM KORVA.CONFIG_KORVA"));
    consulta.open();
    return consulta.result().isEmpty() ? Value::null() : consulta.result().fieldValue(0);
}

qint32 EmpresaAtual() {
    Query consulta = novaConsulta();
    consulta.setSql(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"));
    consulta.open();
    return static_cast<qint32>(consulta.result().fieldValue(QStringLiteral("EMPRESA")).toInt64());
}

void SubstituiTextoSQL(Query& consulta, const QString& textoAntigo, const QString& textoNovo) {
    // The whole text at once: a query reads its parameters again from the text at each change,
    // and a report's query is hundreds of lines.
    QStringList linhas = consulta.sql();
    for (QString& linha : linhas) {
        linha = SubstituiTexto(linha, textoAntigo, textoNovo);
    }
    consulta.setSql(linhas);
}

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo) {
    if (antigo.isEmpty()) {
        return texto;
    }
    QString resultado;
    qsizetype inicio = 0;
    for (qsizetype achado = texto.indexOf(antigo, 0, Qt::CaseSensitive); achado >= 0;
         achado = texto.indexOf(antigo, inicio, Qt::CaseSensitive)) {
        resultado += QStringView(texto).mid(inicio, achado - inicio);
        resultado += novo;
        inicio = achado + antigo.size();
    }
    resultado += QStringView(texto).mid(inicio);
    return resultado;
}

QDateTime DataHoraServidor() {
    Query consulta = novaConsulta();
    consulta.setSql(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    consulta.open();
    const QDateTime agora = consulta.result().fieldValue(QStringLiteral("Data")).toDateTime();
    consulta.close();
    return agora;
}

void LimpaClausulaIn(qint32 chave) {
    LimpaClausulaIn(Global_Library->DBXConnection, chave);
}

void LimpaClausulaIn(platform::data::Connection& conexao, qint32 chave) {
    // Oracle's "DELETE KORVA.CLAUSULA_IN" in the form every engine reads.
    Query consulta(&conexao);
    consulta.setSql(QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    consulta.paramByName(QStringLiteral("Chave")).setAsInteger(chave);
    consulta.execSql();
}

void InsereClausulaIn(qint32 chave, const Value& dados) {
    QString coluna;
    switch (dados.kind()) {
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::UInt8:
    case ValueKind::Float32:
    case ValueKind::Float64:
    case ValueKind::Currency:
        coluna = QStringLiteral("NUMERO ) ");
        break;
    case ValueKind::DateTime:
        coluna = QStringLiteral("DATA )");
        break;
    case ValueKind::Text:
        coluna = QStringLiteral("CARACTER ) ");
        break;
    default:
        throw std::runtime_error("Tipo de dado inválido!");
    }
    Query consulta = novaConsulta();
    consulta.setSql(QStringList{QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , "), coluna,
                                QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    consulta.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    consulta.paramByName(QStringLiteral("DADOS")).setValue(dados);
    consulta.execSql();
}

void EscreveClausulaIn(qint32 chave, const std::vector<double>& numeros) {
    EscreveClausulaIn(Global_Library->DBXConnection, chave, numeros);
}

void EscreveClausulaIn(platform::data::Connection& conexao, qint32 chave,
                       const std::vector<double>& numeros) {
    LimpaClausulaIn(conexao, chave);
    // Up to this many keys a statement, each a row of a UNION ALL over DUAL: every engine
    // reads it, and a statement costs one round trip and one transaction, not one a key.
    constexpr std::size_t kPorInstrucao = 200;
    Query consulta(&conexao);
    // The statement's key parameters, found by name once a text: a search by name for each key
    // went through the whole list of names, a list of tens of thousands of keys in quadratic time.
    std::vector<platform::data::Parameter*> chaves;
    for (std::size_t inicio = 0; inicio < numeros.size(); inicio += kPorInstrucao) {
        const std::size_t quantas = std::min(kPorInstrucao, numeros.size() - inicio);
        if (quantas != chaves.size()) {
            QStringList linhas{QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO)")};
            for (std::size_t i = 0; i < quantas; ++i) {
                linhas << QStringLiteral("%1SELECT :CHAVE, :N%2 FROM DUAL")
                              .arg(i == 0 ? QString() : QStringLiteral("UNION ALL "))
                              .arg(i);
            }
            consulta.setSql(linhas);
            consulta.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
            chaves.clear();
            for (std::size_t i = 0; i < quantas; ++i) {
                chaves.push_back(&consulta.paramByName(QStringLiteral("N%1").arg(i)));
            }
        }
        for (std::size_t i = 0; i < quantas; ++i) {
            chaves[i]->setAsFloat(numeros[inicio + i]);
        }
        consulta.execSql();
    }
}

std::vector<double> LeClausulaIn(platform::data::Connection& conexao, qint32 chave) {
    // The list's number in the text: the one form of reading a key list every engine takes.
    Query consulta(&conexao);
    consulta.setSql(
        QStringLiteral("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = %1").arg(chave));
    consulta.open();
    const platform::data::DataSet& linhas = consulta.result();
    std::vector<double> numeros;
    numeros.reserve(static_cast<std::size_t>(linhas.recordCount()));
    for (qsizetype r = 0; r < linhas.recordCount(); ++r) {
        numeros.push_back(linhas.value(r, 0).toDouble());
    }
    return numeros;
}
