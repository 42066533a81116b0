#include "PostgresKeyLists.h"

#include "platform/data/DatabaseError.h"

#include <limits>

namespace platform::data {

namespace {

using Tokens = std::vector<SqlToken>;

constexpr int kCaracterLength = 4000;
// The key of the map entry that stands for every list at once (a reading not of one list).
constexpr qint64 kEveryList = std::numeric_limits<qint64>::min();

bool isTableAt(const Tokens& t, std::size_t i) {
    return i + 2 < t.size() && t[i].isWord("KORVA") && t[i + 1].isSymbol(QLatin1Char('.')) &&
           t[i + 2].isWord("CLAUSULA_IN");
}

QString written(const Tokens& tokens) {
    return joinTokens(tokens).simplified();
}

DatabaseError refused(const Tokens& tokens) {
    return DatabaseError(
        QStringLiteral("Lista de chaves (KORVA.CLAUSULA_IN): instrução em forma não aceita no "
                       "servidor, que guarda as listas na sessão; use \"DELETE FROM "
                       "KORVA.CLAUSULA_IN WHERE CHAVE = n\" e \"INSERT INTO KORVA.CLAUSULA_IN "
                       "(CHAVE, ...) VALUES (...)\" ou \"SELECT ... FROM DUAL\" (instrução: %1).")
            .arg(written(tokens)));
}

// The statement's significant tokens, read front to back.
class Reader {
public:
    explicit Reader(const Tokens& tokens)
        : m_tokens(tokens) {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (!tokens[i].isTrivia()) {
                m_significant.push_back(i);
            }
        }
    }

    const SqlToken* peek(std::size_t ahead = 0) const {
        const std::size_t k = m_next + ahead;
        return k < m_significant.size() ? &m_tokens[m_significant[k]] : nullptr;
    }
    const SqlToken& take() {
        if (m_next >= m_significant.size()) {
            throw refused(m_tokens);
        }
        return m_tokens[m_significant[m_next++]];
    }
    bool word(const char* upper) {
        const SqlToken* t = peek();
        if (t != nullptr && t->isWord(upper)) {
            ++m_next;
            return true;
        }
        return false;
    }
    bool symbol(QChar c) {
        const SqlToken* t = peek();
        if (t != nullptr && t->isSymbol(c)) {
            ++m_next;
            return true;
        }
        return false;
    }
    void expectWord(const char* upper) {
        if (!word(upper)) {
            throw refused(m_tokens);
        }
    }
    void expectSymbol(QChar c) {
        if (!symbol(c)) {
            throw refused(m_tokens);
        }
    }
    bool table() {
        const SqlToken* a = peek();
        const SqlToken* b = peek(1);
        const SqlToken* c = peek(2);
        if (a != nullptr && b != nullptr && c != nullptr && a->isWord("KORVA") &&
            b->isSymbol(QLatin1Char('.')) && c->isWord("CLAUSULA_IN")) {
            m_next += 3;
            return true;
        }
        return false;
    }
    // Nothing left but a closing semicolon.
    bool atEnd() {
        symbol(QLatin1Char(';'));
        return peek() == nullptr;
    }
    const Tokens& tokens() const { return m_tokens; }

private:
    const Tokens& m_tokens;
    std::vector<std::size_t> m_significant;
    std::size_t m_next = 0;
};

// A value written in a key list statement: a placeholder, a literal or NULL.
struct Operand {
    enum class Kind { Null, Parameter, Number, String } kind = Kind::Null;
    QString text;                             // a literal's text
    const BoundParameter* parameter = nullptr;
};

Operand readOperand(Reader& reader, const std::vector<BoundParameter>& parameters) {
    Operand operand;
    const bool negative = reader.symbol(QLatin1Char('-'));
    const SqlToken& token = reader.take();
    if (token.kind == SqlToken::Kind::Number) {
        operand.kind = Operand::Kind::Number;
        operand.text = (negative ? QStringLiteral("-") : QString()) + token.text;
        return operand;
    }
    if (!negative && token.kind == SqlToken::Kind::String) {
        operand.kind = Operand::Kind::String;
        operand.text = token.text.mid(1, token.text.size() - 2)
                           .replace(QLatin1String("''"), QLatin1String("'"));
        // Oracle reads the empty text as null.
        operand.kind = operand.text.isEmpty() ? Operand::Kind::Null : Operand::Kind::String;
        return operand;
    }
    if (!negative && token.isWord("NULL")) {
        return operand;
    }
    if (!negative && token.kind == SqlToken::Kind::Word && token.text.startsWith(QLatin1Char('$'))) {
        bool ok = false;
        const int index = token.text.mid(1).toInt(&ok);
        if (ok && index >= 1 && index <= static_cast<int>(parameters.size())) {
            operand.parameter = &parameters[static_cast<std::size_t>(index - 1)];
            operand.kind = operand.parameter->value.isNullOrEmpty() ? Operand::Kind::Null
                                                                    : Operand::Kind::Parameter;
            return operand;
        }
    }
    throw refused(reader.tokens());
}

DatabaseError wrongValue(const char* column, const char* what, const QString& given) {
    return DatabaseError(
        QStringLiteral("Lista de chaves (KORVA.CLAUSULA_IN): a coluna %1 recebe %2 (veio \"%3\").")
            .arg(QLatin1String(column), QString::fromUtf8(what), given));
}

QString givenText(const Operand& operand) {
    return operand.parameter != nullptr ? operand.parameter->value.toString() : operand.text;
}

// A list's key: a whole number. Null when the operand is null (a key no row has).
std::optional<qint64> keyOf(const Operand& operand) {
    if (operand.kind == Operand::Kind::Null) {
        return std::nullopt;
    }
    bool ok = false;
    double number = 0;
    if (operand.kind == Operand::Kind::Parameter) {
        const ParameterType type = operand.parameter->type;
        ok = type == ParameterType::Integer || type == ParameterType::Float;
        number = operand.parameter->value.toDouble();
        if (type == ParameterType::Integer) {
            return operand.parameter->value.toInt64();
        }
    } else {
        number = operand.text.toDouble(&ok);
    }
    if (!ok || number != static_cast<double>(static_cast<qint64>(number))) {
        throw wrongValue("CHAVE", "um número inteiro", givenText(operand));
    }
    return static_cast<qint64>(number);
}

// The cell of NUMERO (0), DATA (1) or CARACTER (2) in the text the server reads.
std::optional<QByteArray> cellOf(int column, const Operand& operand) {
    if (operand.kind == Operand::Kind::Null) {
        return std::nullopt;
    }
    const PostgresParameter encoded = operand.parameter != nullptr
                                          ? encodePostgresParameter(*operand.parameter)
                                          : PostgresParameter{};
    const ParameterType type =
        operand.parameter != nullptr ? operand.parameter->type : ParameterType::Unknown;
    switch (column) {
    case 0: {
        if (operand.parameter != nullptr) {
            if (type != ParameterType::Float && type != ParameterType::Integer) {
                throw wrongValue("NUMERO", "um número", givenText(operand));
            }
            return encoded.text;
        }
        bool ok = false;
        operand.text.trimmed().toDouble(&ok);
        if (!ok) {
            throw wrongValue("NUMERO", "um número", givenText(operand));
        }
        return operand.text.trimmed().toUtf8();
    }
    case 1: {
        if (operand.parameter != nullptr) {
            if (type != ParameterType::Date && type != ParameterType::DateTime) {
                throw wrongValue("DATA", "uma data", givenText(operand));
            }
            return encoded.text;
        }
        const auto parsed = Value::parseStoredDateTime(operand.text.trimmed());
        if (operand.kind != Operand::Kind::String || !parsed) {
            throw wrongValue("DATA", "uma data", givenText(operand));
        }
        return parsed->toString().toUtf8();
    }
    default: {
        if (type == ParameterType::Blob) {
            throw wrongValue("CARACTER", "um texto", QStringLiteral("blob"));
        }
        const QString text = operand.parameter != nullptr ? operand.parameter->value.toString()
                                                          : operand.text;
        if (text.size() > kCaracterLength) {
            throw wrongValue("CARACTER", "até 4000 caracteres", text.left(40) + QStringLiteral("…"));
        }
        return text.toUtf8();
    }
    }
}

// One row from the operands in the order of the statement's columns.
std::pair<qint64, PostgresKeyLists::Row> rowOf(const std::vector<int>& columns,
                                              const std::vector<Operand>& operands,
                                              const Tokens& tokens) {
    if (columns.size() != operands.size()) {
        throw refused(tokens);
    }
    std::optional<qint64> key;
    PostgresKeyLists::Row row;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] < 0) {
            key = keyOf(operands[i]);
        } else {
            row[static_cast<std::size_t>(columns[i])] = cellOf(columns[i], operands[i]);
        }
    }
    if (!key) {
        throw DatabaseError(QStringLiteral(
            "Lista de chaves (KORVA.CLAUSULA_IN): toda linha precisa de uma CHAVE."));
    }
    return {*key, row};
}

// An element of an array in the server's text form.
void appendElement(QByteArray& array, const std::optional<QByteArray>& cell) {
    if (array.size() > 1) {
        array += ',';
    }
    if (!cell) {
        array += "NULL";
        return;
    }
    array += '"';
    for (const char c : *cell) {
        if (c == '"' || c == '\\') {
            array += '\\';
        }
        array += c;
    }
    array += '"';
}

// Words after a table that begin the next clause rather than name the table.
bool beginsClause(const SqlToken& token) {
    static const char* const words[] = {
        "WHERE", "JOIN",   "LEFT",  "RIGHT",     "INNER",  "FULL",   "CROSS",  "NATURAL",
        "ON",    "USING",  "GROUP", "ORDER",     "HAVING", "UNION",  "MINUS",  "INTERSECT",
        "EXCEPT", "LIMIT", "OFFSET", "FETCH",    "FOR",    "WINDOW", "CONNECT", "START"};
    for (const char* word : words) {
        if (token.isWord(word)) {
            return true;
        }
    }
    return false;
}

// Words that end a WHERE clause at its own depth.
bool endsWhere(const SqlToken& token) {
    static const char* const words[] = {"GROUP", "ORDER",  "HAVING", "UNION", "MINUS",
                                        "INTERSECT", "EXCEPT", "LIMIT", "OFFSET", "FETCH",
                                        "FOR", "WINDOW"};
    for (const char* word : words) {
        if (token.isWord(word)) {
            return true;
        }
    }
    return token.isSymbol(QLatin1Char(';'));
}

// Index of the next significant token at or after `from`; tokens.size() when none.
std::size_t nextSignificant(const Tokens& tokens, std::size_t from) {
    while (from < tokens.size() && tokens[from].isTrivia()) {
        ++from;
    }
    return from;
}

// The one list a reading of the table takes, when the reading is
// "KORVA.CLAUSULA_IN [alias] WHERE [alias.]CHAVE = <whole number>" with no OR beside it at the
// level of that WHERE: the other rows could never pass it.
std::optional<qint64> oneList(const Tokens& tokens, std::size_t afterTable, const QString& alias) {
    std::size_t i = nextSignificant(tokens, afterTable);
    if (!alias.isEmpty()) {
        if (i < tokens.size() && tokens[i].isWord("AS")) {
            i = nextSignificant(tokens, i + 1);
        }
        i = nextSignificant(tokens, i + 1); // the alias
    }
    if (i >= tokens.size() || !tokens[i].isWord("WHERE")) {
        return std::nullopt;
    }
    i = nextSignificant(tokens, i + 1);
    if (!alias.isEmpty() && i + 1 < tokens.size() &&
        tokens[i].text.compare(alias, Qt::CaseInsensitive) == 0 &&
        tokens[i + 1].isSymbol(QLatin1Char('.'))) {
        i += 2;
    }
    if (i >= tokens.size() || !tokens[i].isWord("CHAVE")) {
        return std::nullopt;
    }
    i = nextSignificant(tokens, i + 1);
    if (i >= tokens.size() || !tokens[i].isSymbol(QLatin1Char('='))) {
        return std::nullopt;
    }
    i = nextSignificant(tokens, i + 1);
    if (i >= tokens.size() || tokens[i].kind != SqlToken::Kind::Number ||
        tokens[i].text.contains(QLatin1Char('.'))) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 key = tokens[i].text.toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    int depth = 0;
    for (std::size_t k = i + 1; k < tokens.size(); ++k) {
        const SqlToken& t = tokens[k];
        if (t.isSymbol(QLatin1Char('('))) {
            ++depth;
        } else if (t.isSymbol(QLatin1Char(')'))) {
            if (--depth < 0) {
                break;
            }
        } else if (depth == 0 && (endsWhere(t))) {
            break;
        } else if (depth == 0 && t.isWord("OR")) {
            return std::nullopt;
        }
    }
    return key;
}

} // namespace

bool PostgresKeyLists::mentions(const Tokens& tokens) {
    // A definition of the product database's objects names the view the product keeps for
    // other programs; it is not a use of the lists.
    for (const SqlToken& token : tokens) {
        if (!token.isTrivia()) {
            if (token.isWord("CREATE") || token.isWord("ALTER") || token.isWord("DROP") ||
                token.isWord("GRANT") || token.isWord("REVOKE") || token.isWord("COMMENT")) {
                return false;
            }
            break;
        }
    }
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (isTableAt(tokens, i)) {
            return true;
        }
    }
    return false;
}

std::optional<StatementResult> PostgresKeyLists::write(const Tokens& tokens,
                                                       const std::vector<BoundParameter>& parameters) {
    Reader reader(tokens);
    StatementResult result;
    if (reader.word("UPDATE") || reader.word("MERGE")) {
        reader.word("INTO");
        if (reader.table()) {
            throw refused(tokens);
        }
        return std::nullopt;
    }
    if (reader.word("DELETE")) {
        reader.word("FROM");
        if (!reader.table()) {
            return std::nullopt;
        }
        if (reader.atEnd()) {
            for (const auto& [key, rows] : m_lists) {
                result.rowsAffected += static_cast<qint64>(rows.size());
            }
            m_lists.clear();
            return result;
        }
        // WHERE CHAVE = k, or WHERE CHAVE IN (k, ...)
        reader.expectWord("WHERE");
        reader.expectWord("CHAVE");
        std::vector<std::optional<qint64>> keys;
        if (reader.word("IN")) {
            reader.expectSymbol(QLatin1Char('('));
            do {
                keys.push_back(keyOf(readOperand(reader, parameters)));
            } while (reader.symbol(QLatin1Char(',')));
            reader.expectSymbol(QLatin1Char(')'));
        } else {
            reader.expectSymbol(QLatin1Char('='));
            keys.push_back(keyOf(readOperand(reader, parameters)));
        }
        if (!reader.atEnd()) {
            throw refused(tokens);
        }
        for (const std::optional<qint64>& key : keys) {
            const auto list = key ? m_lists.find(*key) : m_lists.end();
            if (list != m_lists.end()) {
                result.rowsAffected += static_cast<qint64>(list->second.size());
                m_lists.erase(list);
            }
        }
        return result;
    }
    if (!reader.word("INSERT")) {
        return std::nullopt;
    }
    reader.expectWord("INTO");
    if (!reader.table()) {
        return std::nullopt;
    }
    // CHAVE is -1; the others are their place in a row.
    std::vector<int> columns;
    reader.expectSymbol(QLatin1Char('('));
    do {
        const SqlToken& name = reader.take();
        const int column = name.isWord("CHAVE")      ? -1
                           : name.isWord("NUMERO")   ? 0
                           : name.isWord("DATA")     ? 1
                           : name.isWord("CARACTER") ? 2
                                                     : -2;
        if (column == -2) {
            throw DatabaseError(
                QStringLiteral("Lista de chaves (KORVA.CLAUSULA_IN): não há a coluna %1.")
                    .arg(name.text));
        }
        columns.push_back(column);
    } while (reader.symbol(QLatin1Char(',')));
    reader.expectSymbol(QLatin1Char(')'));

    auto readOperands = [&](QChar closing) {
        std::vector<Operand> operands;
        do {
            operands.push_back(readOperand(reader, parameters));
        } while (reader.symbol(QLatin1Char(',')));
        if (!closing.isNull()) {
            reader.expectSymbol(closing);
        }
        return operands;
    };
    // Every row is read before any is kept: all of the statement or none.
    std::vector<std::pair<qint64, Row>> rows;
    if (reader.word("VALUES")) {
        do {
            reader.expectSymbol(QLatin1Char('('));
            rows.push_back(rowOf(columns, readOperands(QLatin1Char(')')), tokens));
        } while (reader.symbol(QLatin1Char(',')));
    } else {
        for (;;) {
            reader.expectWord("SELECT");
            const std::vector<Operand> operands = readOperands(QChar());
            reader.expectWord("FROM");
            reader.expectWord("DUAL");
            rows.push_back(rowOf(columns, operands, tokens));
            if (!reader.word("UNION")) {
                break;
            }
            reader.expectWord("ALL");
        }
    }
    if (!reader.atEnd()) {
        throw refused(tokens);
    }
    for (auto& [key, row] : rows) {
        m_lists[key].push_back(std::move(row));
    }
    result.rowsAffected = static_cast<qint64>(rows.size());
    return result;
}

QString PostgresKeyLists::bindReadings(const Tokens& tokens, int parameterCount,
                                       std::vector<PostgresParameter>* arrays) const {
    // The first placeholder of each list's arrays, so a list read twice is bound once.
    std::map<qint64, int> bound;
    auto bind = [&](qint64 key) {
        if (const auto found = bound.find(key); found != bound.end()) {
            return found->second;
        }
        const int first = parameterCount + static_cast<int>(arrays->size()) + 1;
        std::array<QByteArray, 4> texts{"{", "{", "{", "{"};
        auto addRow = [&](qint64 rowKey, const Row& row) {
            if (key == kEveryList) {
                appendElement(texts[0], QByteArray::number(rowKey));
            }
            for (std::size_t c = 0; c < 3; ++c) {
                appendElement(texts[c + 1], row[c]);
            }
        };
        for (const auto& [rowKey, rows] : m_lists) {
            if (key == kEveryList || rowKey == key) {
                for (const Row& row : rows) {
                    addRow(rowKey, row);
                }
            }
        }
        const unsigned types[] = {kPgNumericArray, kPgNumericArray, kPgTimestampArray,
                                  kPgVarcharArray};
        for (std::size_t c = key == kEveryList ? 0 : 1; c < 4; ++c) {
            texts[c] += '}';
            arrays->push_back(PostgresParameter{types[c], texts[c], false, false});
        }
        bound.emplace(key, first);
        return first;
    };

    QString sql;
    const SqlToken* previous = nullptr;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const bool qualified = previous != nullptr && previous->isSymbol(QLatin1Char('.'));
        if (qualified || !isTableAt(tokens, i)) {
            sql += tokens[i].text;
            if (!tokens[i].isTrivia()) {
                previous = &tokens[i];
            }
            continue;
        }
        const std::size_t after = i + 3;
        if (after < tokens.size() && tokens[after].isSymbol(QLatin1Char('.'))) {
            // A column qualified by the table's full name: the reading below takes that name.
            sql += QStringLiteral("clausula_in");
            previous = &tokens[i + 2];
            i += 2;
            continue;
        }
        QString alias;
        std::size_t k = nextSignificant(tokens, after);
        if (k < tokens.size() && tokens[k].isWord("AS")) {
            k = nextSignificant(tokens, k + 1);
        }
        if (k < tokens.size() &&
            (tokens[k].kind == SqlToken::Kind::Word ||
             tokens[k].kind == SqlToken::Kind::QuotedIdentifier) &&
            !beginsClause(tokens[k])) {
            alias = tokens[k].text;
        }
        const std::optional<qint64> key = oneList(tokens, after, alias);
        if (key) {
            const int first = bind(*key);
            sql += QStringLiteral("(SELECT CAST(%1 AS NUMERIC) AS chave, korva_lista.numero, "
                                  "korva_lista.data, korva_lista.caracter FROM unnest($%2::numeric[], "
                                  "$%3::timestamp[], $%4::varchar[]) AS korva_lista(numero, data, "
                                  "caracter))")
                       .arg(*key)
                       .arg(first)
                       .arg(first + 1)
                       .arg(first + 2);
        } else {
            const int first = bind(kEveryList);
            sql += QStringLiteral("(SELECT korva_lista.chave, korva_lista.numero, korva_lista.data, "
                                  "korva_lista.caracter FROM unnest($%1::numeric[], "
                                  "$%2::numeric[], $%3::timestamp[], $%4::varchar[]) AS "
                                  "korva_lista(chave, numero, data, caracter))")
                       .arg(first)
                       .arg(first + 1)
                       .arg(first + 2)
                       .arg(first + 3);
        }
        if (alias.isEmpty()) {
            sql += QStringLiteral(" clausula_in");
        }
        previous = &tokens[i + 2];
        i += 2;
    }
    return sql;
}

} // namespace platform::data
