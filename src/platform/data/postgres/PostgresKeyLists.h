#pragma once

#include "PostgresParameters.h"
#include "platform/data/SqlTokenizer.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace platform::data {

// KORVA.CLAUSULA_IN on the server, kept in the session's own memory: writing a key list
// writes nothing to the server, so reports run on a read-only standby as well, and two
// sessions never see each other's lists.
//
// The statements that write the lists (the forms the library sends: DELETE of one list or of
// all; INSERT with VALUES, or with SELECT ... FROM DUAL joined by UNION ALL) are done here. A
// statement that reads them gets each reading replaced by an unnest of arrays bound to it; a
// reading of one list ("... KORVA.CLAUSULA_IN K WHERE K.CHAVE = 1") gets that list alone, so the
// planner counts the rows it really holds.
class PostgresKeyLists {
public:
    // The cells of a row as the server reads them (numeric, timestamp and text); none is null.
    using Row = std::array<std::optional<QByteArray>, 3>;

    // Whether the statement names the key lists at all.
    static bool mentions(const std::vector<SqlToken>& tokens);
    // Runs a statement that writes the lists and gives its result; nothing when the statement
    // writes no key list. Throws DatabaseError for a write of a form it does not take.
    std::optional<StatementResult> write(const std::vector<SqlToken>& tokens,
                                         const std::vector<BoundParameter>& parameters);
    // The statement with every reading of the lists bound to arrays; the arrays are appended to
    // `arrays`, their placeholders numbered after the `parameterCount` the statement has.
    QString bindReadings(const std::vector<SqlToken>& tokens, int parameterCount,
                         std::vector<PostgresParameter>* arrays) const;

    // Every list, for a batch that must leave them as they were when one of its rows fails.
    const std::map<qint64, std::vector<Row>>& lists() const { return m_lists; }
    void restore(std::map<qint64, std::vector<Row>> lists) { m_lists = std::move(lists); }

private:
    std::map<qint64, std::vector<Row>> m_lists;
};

} // namespace platform::data
