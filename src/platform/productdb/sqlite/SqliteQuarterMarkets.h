#pragma once

#include "SqliteCachedStatement.h"

#include <QByteArray>
#include <QStringList>
#include <map>
#include <optional>
#include <tuple>

namespace platform::productdb {

// CONCATENA_DESTINO on the embedded engine: the markets a quarter's habilitation conforms to,
// joined with ", " (rules in SqliteProductRoutines.h).
//
// A report calls it once per quarter, and its quarters share a handful of habilitations: what
// one habilitation (or pair of sides) gives is remembered until forget(), which the session
// calls as each statement starts. Within one statement the database cannot change under it,
// so the answers are those of asking every time.
class SqliteQuarterMarkets {
public:
    enum class Side { A, B, Both };

    explicit SqliteQuarterMarkets(sqlite3* db);

    // UTF-8 text; empty when there is no market (the routine then gives null).
    QByteArray of(const platform::data::Value& carcass, Side side,
                  const platform::data::Value& lot);
    void forget();

private:
    using Destination = platform::data::Value; // null: none
    QByteArray answer(Side side, const Destination& a, const Destination& b);
    QStringList marketsOf(const Destination& destination);

    SqliteCachedStatement m_carcass; // side A final, side B final, slaughter lot's
    SqliteCachedStatement m_lot;     // the lot's own, its reception's
    SqliteCachedStatement m_markets;
    // Whole-numbered destinations only (keys of the product database); others are looked up
    // every time.
    using Key = std::tuple<int, std::optional<qint64>, std::optional<qint64>>;
    std::map<Key, QByteArray> m_answers;
};

} // namespace platform::productdb
