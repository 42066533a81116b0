#include "SqliteQuarterMarkets.h"

namespace platform::productdb {

using platform::data::Value;

namespace {

Value at(const std::vector<Value>& row, std::size_t column) {
    return column < row.size() ? row[column] : Value();
}

Value firstNonNull(std::initializer_list<Value> values) {
    for (const Value& value : values) {
        if (!value.isNull()) {
            return value;
        }
    }
    return {};
}

// The memo's part of a key: nullopt for none; a destination that is no whole number has no key.
std::optional<std::optional<qint64>> keyOf(const Value& destination) {
    if (destination.isNull()) {
        return std::optional<qint64>();
    }
    if (destination.isIntegral()) {
        return std::optional<qint64>(destination.toInt64());
    }
    return std::nullopt;
}

} // namespace

SqliteQuarterMarkets::SqliteQuarterMarkets(sqlite3* db)
    : m_carcass(db, "SELECT R.PROCEDENCIA_FINAL, R.PROCEDENCIA_FINAL_B, L.ID_DESTINO_ABATE "
                    "FROM REGISTRO_ABATE R LEFT JOIN LOTE_ABATE L "
                    "ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE WHERE R.ID_REGISTRO_ABATE = ?1")
    , m_lot(db, "SELECT LE.PROCEDENCIA, RP.ID_DESTINO_ABATE FROM LOTE_ENTRADA LE "
                "LEFT JOIN ITEM_RECEPCAO_PRODUTO IR "
                "ON IR.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO "
                "LEFT JOIN RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IR.ID_RECEPCAO_PRODUTO "
                "WHERE LE.ID_LOTE_ENTRADA = ?1")
    , m_markets(db, "SELECT M.SIGLA FROM DESTINO_ABATE_MERCADO DM "
                    "JOIN MERCADO M ON M.ID_MERCADO = DM.ID_MERCADO "
                    "WHERE DM.ID_DESTINO_ABATE = ?1 ORDER BY M.ORDEM, M.SIGLA") {}

void SqliteQuarterMarkets::forget() {
    m_answers.clear();
}

QByteArray SqliteQuarterMarkets::of(const Value& carcass, Side side, const Value& lot) {
    const auto lotRow = lot.isNull() ? std::vector<Value>{} : m_lot.firstRow({lot});
    const Value lotOwn = at(lotRow, 0);
    if (!lotOwn.isNull()) {
        return answer(Side::A, lotOwn, {});
    }
    if (carcass.isNull()) {
        return answer(Side::A, at(lotRow, 1), {});
    }
    const auto sides = m_carcass.firstRow({carcass});
    const Value finalA = at(sides, 0);
    const Value finalB = at(sides, 1);
    const Value slaughterLot = at(sides, 2);
    const Value a = firstNonNull({finalA, slaughterLot});
    const Value b = firstNonNull({finalB, finalA, slaughterLot});
    switch (side) {
    case Side::A:
        return answer(Side::A, a, {});
    case Side::B:
        return answer(Side::A, b, {});
    case Side::Both:
        break;
    }
    return answer(Side::Both, a, b);
}

QByteArray SqliteQuarterMarkets::answer(Side side, const Destination& a, const Destination& b) {
    const auto keyA = keyOf(a);
    const auto keyB = keyOf(b);
    std::optional<Key> key;
    if (keyA && keyB) {
        key = Key{static_cast<int>(side), *keyA, *keyB};
        if (const auto known = m_answers.find(*key); known != m_answers.end()) {
            return known->second;
        }
    }
    QStringList markets = marketsOf(a);
    if (side == Side::Both) {
        // Both sides handled together: the markets both conform to, in side A's order.
        const QStringList sideB = marketsOf(b);
        markets.removeIf([&sideB](const QString& market) { return !sideB.contains(market); });
    }
    QByteArray text = markets.join(QStringLiteral(", ")).toUtf8();
    if (key) {
        m_answers.emplace(*key, text);
    }
    return text;
}

QStringList SqliteQuarterMarkets::marketsOf(const Destination& destination) {
    QStringList result;
    if (destination.isNull()) {
        return result;
    }
    for (const auto& market : m_markets.column({destination})) {
        result << market.toString();
    }
    return result;
}

} // namespace platform::productdb
