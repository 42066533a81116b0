#include "VocabularioRastreio.h"

#include <QDate>
#include <array>
#include <cstring>

namespace {

// "destino" means a different thing on each kind of node that has one.
constexpr std::array<TermoRastreio, 31> kTermos{{
    {"animal", "destino", "habilitation", false},
    {"quarto", "destino", "fate", false},
    {"lote_produto", "destino", "destination", false},
    {nullptr, "empresa", "company", false},
    {nullptr, "data_abate", "slaughter_date", true},
    {nullptr, "sequencia", "slaughter_sequence", false},
    {nullptr, "numero", "number", false},
    {nullptr, "lote_abate", "slaughter_lot", false},
    {nullptr, "idade", "age_class", false},
    {nullptr, "qualidade", "carcass_quality", false},
    {nullptr, "sif", "sif", false},
    {nullptr, "parceiro", "partner", false},
    {nullptr, "data_recepcao", "received_date", true},
    {nullptr, "especie", "movement_kind", false},
    {nullptr, "caixa", "box", false},
    {nullptr, "data_producao", "production_date", true},
    {nullptr, "quantidade", "quantity", false},
    {nullptr, "op", "production_order", false},
    {nullptr, "descricao", "description", false},
    {nullptr, "codigo_produto", "product_code", false},
    {nullptr, "rastreabilidade", "traceability_code", false},
    {nullptr, "pecas", "pieces", false},
    {nullptr, "caixas", "boxes", false},
    {nullptr, "romaneio", "packing_list", false},
    {nullptr, "data_faturamento", "invoiced_date", true},
    {nullptr, "serie", "series", false},
    {nullptr, "data_emissao", "issue_date", true},
    {nullptr, "camara", "chamber", false},
    {nullptr, "endereco", "storage_address", false},
    {nullptr, "situacao", "stock_status", false},
    {nullptr, "kg_devolvido", "returned_kg", false},
}};
const TermoRastreio kCancelada{nullptr, "cancelada", "cancelled", false};

bool igual(const char* a, const QString& b) {
    return b == QLatin1String(a);
}

const TermoRastreio* porTermo(const QString& tipo, const QString& termo) {
    for (const TermoRastreio& t : kTermos) {
        if ((t.tipo == nullptr || igual(t.tipo, tipo)) && igual(t.termo, termo)) {
            return &t;
        }
    }
    return igual(kCancelada.termo, termo) ? &kCancelada : nullptr;
}

QJsonValue dataConvertida(const QJsonValue& valor, const char* de, const char* para) {
    if (!valor.isString() || valor.toString().isEmpty()) {
        return valor;
    }
    const QDate data = QDate::fromString(valor.toString(), QString::fromLatin1(de));
    return data.isValid() ? QJsonValue(data.toString(QString::fromLatin1(para))) : valor;
}

} // namespace

const TermoRastreio* termoDoAtributo(const QString& tipo, const QString& atributo) {
    for (const TermoRastreio& t : kTermos) {
        if ((t.tipo == nullptr || igual(t.tipo, tipo)) && igual(t.atributo, atributo)) {
            return &t;
        }
    }
    return igual(kCancelada.atributo, atributo) ? &kCancelada : nullptr;
}

QStringList termosDoVocabulario() {
    QStringList termos{QString::fromLatin1(kCancelada.termo)};
    for (const TermoRastreio& t : kTermos) {
        termos << QString::fromLatin1(t.termo);
    }
    return termos;
}

QJsonObject atributosExportados(const NoRastreio& no) {
    QJsonObject exportados;
    for (auto it = no.atributos.begin(); it != no.atributos.end(); ++it) {
        const TermoRastreio* termo = termoDoAtributo(no.tipo, it.key());
        if (termo == nullptr) {
            exportados[it.key()] = it.value();
            continue;
        }
        exportados[QString::fromLatin1(termo->termo)] =
            termo->data ? dataConvertida(it.value(), "dd/MM/yyyy", "yyyy-MM-dd") : it.value();
    }
    return exportados;
}

QJsonObject atributosImportados(const QString& tipo, const QJsonObject& exportados) {
    QJsonObject atributos;
    for (auto it = exportados.begin(); it != exportados.end(); ++it) {
        const TermoRastreio* termo = porTermo(tipo, it.key());
        if (termo == nullptr) {
            atributos[it.key()] = it.value();
            continue;
        }
        atributos[QString::fromLatin1(termo->atributo)] =
            termo->data ? dataConvertida(it.value(), "yyyy-MM-dd", "dd/MM/yyyy") : it.value();
    }
    return atributos;
}
