#include "EntradasDasOrdens.h"

#include "platform/data/DatabaseError.h"

#include <algorithm>

using platform::data::DataSet;
using platform::data::Field;
using platform::data::Query;
using platform::data::Value;

namespace {

const QString kChaveDaOrdem = QStringLiteral("OP_PEDIDA");

// Key list 5 of the queries' session: the orders asked, each with its production date in the
// same row.
void escreveOrdensPedidas(platform::data::Connection* conexao,
                          const std::vector<std::pair<double, QDate>>& pedidas) {
    Query limpa(conexao);
    limpa.setSql(QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5"));
    limpa.execSql();
    Query insere(conexao);
    insere.setSql(QStringLiteral(
        "INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO, DATA) VALUES (5, :NUMERO, :DATA)"));
    for (const auto& [op, producao] : pedidas) {
        insere.paramByName(QStringLiteral("NUMERO")).setAsFloat(op);
        insere.paramByName(QStringLiteral("DATA")).setAsDate(producao);
        insere.execSql();
    }
}

} // namespace

EntradasDasOrdens::EntradasDasOrdens(Query& entradas, Query& porHabilitacao)
    : m_entradas(entradas)
    , m_porHabilitacao(porHabilitacao) {}

void EntradasDasOrdens::le(const FiltrosR20& filtros, const std::vector<OrdemDaEntrada>& ordens) {
    // Nothing counts as read until both lists are: a failed read leaves every order to be read
    // again.
    m_pedidas.clear();
    std::vector<Chave> pedidas;
    for (const OrdemDaEntrada& ordem : ordens) {
        pedidas.emplace_back(ordem.op, ordem.producao);
    }
    std::sort(pedidas.begin(), pedidas.end());
    pedidas.erase(std::unique(pedidas.begin(), pedidas.end()), pedidas.end());
    escreveOrdensPedidas(m_entradas.connection(), pedidas);
    m_lidasEntradas = separa(m_entradas, filtros);
    m_lidasPorHabilitacao = separa(m_porHabilitacao, filtros);
    m_filtros = filtros;
    m_pedidas = std::move(pedidas);
}

EntradasDasOrdens::Listas EntradasDasOrdens::daOrdem(const FiltrosR20& filtros,
                                                     const OrdemDaEntrada& ordem) {
    const Chave chave{ordem.op, ordem.producao};
    if (!(filtros == m_filtros) ||
        !std::binary_search(m_pedidas.begin(), m_pedidas.end(), chave)) {
        le(filtros, {ordem});
    }
    return {listaDe(m_lidasEntradas, chave), listaDe(m_lidasPorHabilitacao, chave)};
}

EntradasDasOrdens::Lidas EntradasDasOrdens::separa(Query& consulta, const FiltrosR20& filtros) {
    consulta.close();
    defineParametrosEntradas(consulta.params(), filtros);
    consulta.open();
    const DataSet lido = consulta.takeResult();
    const int largura = lido.fieldCount() - 1;
    if (largura < 0 || lido.field(largura).name != kChaveDaOrdem) {
        throw platform::data::DatabaseError(
            QStringLiteral("A lista das entradas não traz a ordem de cada linha (%1).")
                .arg(kChaveDaOrdem));
    }
    const int data = lido.requireField(QStringLiteral("DATA_PRODUCAO"));
    const std::vector<Field> campos(lido.fields().begin(), lido.fields().end() - 1);
    std::map<Chave, std::vector<Value>> celulas;
    for (qsizetype r = 0; r < lido.recordCount(); ++r) {
        // The date as the row holds it, a null one as the invalid date the order was asked with.
        const Chave chave{lido.value(r, largura).toDouble(), lido.value(r, data).dateValue()};
        std::vector<Value>& destino = celulas[chave];
        for (int c = 0; c < largura; ++c) {
            destino.push_back(lido.value(r, c));
        }
    }
    Lidas lidas;
    lidas.vazia = DataSet(campos, {});
    for (auto& [chave, valores] : celulas) {
        lidas.porOrdem.emplace(chave, DataSet(campos, std::move(valores)));
    }
    return lidas;
}

DataSet EntradasDasOrdens::listaDe(const Lidas& lidas, const Chave& chave) {
    const auto encontrada = lidas.porOrdem.find(chave);
    return encontrada != lidas.porOrdem.end() ? encontrada->second : lidas.vazia;
}
