#include "Dialect.h"

#include "OracleDialect.h"
#include "postgres/PostgresDialect.h"
#include "sqlite/SqliteDialect.h"

#include <atomic>

namespace platform::data {

Dialect::Dialect(std::vector<RoutineName> routines)
    : m_routines(std::move(routines)) {
    static std::atomic<std::uint64_t> made{0};
    m_serial = ++made;
}

namespace {

using Tokens = std::vector<SqlToken>;

// Indexes of the tokens that are not white space or comments.
std::vector<std::size_t> significant(const Tokens& tokens) {
    std::vector<std::size_t> result;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isTrivia()) {
            result.push_back(i);
        }
    }
    return result;
}

QString textOf(const Tokens& tokens, std::size_t from, std::size_t to) {
    QString text;
    for (std::size_t i = from; i < to; ++i) {
        text += tokens[i].text;
    }
    return text.trimmed();
}

// The bare text of a role or password token: quotes removed from a quoted identifier.
QString bareName(const SqlToken& token) {
    if (token.kind == SqlToken::Kind::QuotedIdentifier) {
        return token.text.mid(1, token.text.size() - 2)
            .replace(QLatin1String("\"\""), QLatin1String("\""));
    }
    return token.text;
}

} // namespace

std::unique_ptr<Dialect> Dialect::create(Engine engine, std::vector<RoutineName> routines) {
    switch (engine) {
    case Engine::Oracle:
        return std::make_unique<OracleDialect>(std::move(routines));
    case Engine::Sqlite:
        return std::make_unique<SqliteDialect>(std::move(routines));
    case Engine::Postgres:
        return std::make_unique<PostgresDialect>(std::move(routines));
    }
    return nullptr;
}

bool Dialect::isCommand(const std::vector<SqlToken>& tokens) {
    for (const SqlToken& token : tokens) {
        if (!token.isTrivia()) {
            return token.isWord("BEGIN") || token.isWord("SET");
        }
    }
    return false;
}

QString Dialect::rewrite(const QString& sql) const {
    return joinTokens(rewrite(tokenizeSql(sql)));
}

std::vector<SqlToken> Dialect::rewrite(std::vector<SqlToken> tokens) const {
    if (engine() == Engine::Oracle) {
        return tokens;
    }
    if (!rewriteWholeStatement(tokens)) {
        rewriteNames(tokens);
    }
    return tokens;
}

const RoutineName* Dialect::findRoutine(const QString& dottedName) const {
    for (const auto& routine : m_routines) {
        if (routine.oracleName.compare(dottedName, Qt::CaseInsensitive) == 0) {
            return &routine;
        }
    }
    return nullptr;
}

bool Dialect::rewriteWholeStatement(std::vector<SqlToken>& tokens) const {
    const auto sig = significant(tokens);
    auto word = [&](std::size_t k, const char* upper) {
        return k < sig.size() && tokens[sig[k]].isWord(upper);
    };
    // SET ROLE <role> IDENTIFIED BY <password>; a password may begin with a digit, so it is
    // every token after BY, written together.
    if (sig.size() >= 6 && word(0, "SET") && word(1, "ROLE") && word(3, "IDENTIFIED") &&
        word(4, "BY")) {
        const std::size_t from = sig[5];
        const std::size_t to = sig.back() + 1;
        const bool together = to - from == sig.size() - 5;
        const bool quoted = tokens[from].kind == SqlToken::Kind::QuotedIdentifier;
        if (together && (!quoted || sig.size() == 6)) {
            const QString password = quoted ? bareName(tokens[from]) : textOf(tokens, from, to);
            tokens = tokenizeSql(setRole(bareName(tokens[sig[2]]), password));
            return true;
        }
        return false;
    }
    // SET ROLE <role>, without a password
    if (sig.size() == 3 && word(0, "SET") && word(1, "ROLE")) {
        tokens = tokenizeSql(setRole(bareName(tokens[sig[2]]), QString()));
        return true;
    }
    // BEGIN <call>; END;  (one call; the closing semicolon is optional)
    if (sig.size() >= 4 && word(0, "BEGIN")) {
        std::size_t endK = sig.size() - 1;
        if (tokens[sig[endK]].isSymbol(QLatin1Char(';'))) {
            --endK;
        }
        if (!tokens[sig[endK]].isWord("END") || endK < 2 ||
            !tokens[sig[endK - 1]].isSymbol(QLatin1Char(';'))) {
            return false;
        }
        const std::size_t callFrom = sig[0] + 1;
        const std::size_t callTo = sig[endK - 1];
        for (std::size_t i = callFrom; i < callTo; ++i) {
            if (tokens[i].isSymbol(QLatin1Char(';'))) {
                return false; // more than one statement: leave it for the engine to refuse
            }
        }
        Tokens call(tokens.begin() + static_cast<std::ptrdiff_t>(callFrom),
                    tokens.begin() + static_cast<std::ptrdiff_t>(callTo));
        rewriteNames(call);
        tokens = tokenizeSql(procedureCall(textOf(call, 0, call.size())));
        return true;
    }
    return false;
}

void Dialect::rewriteNames(std::vector<SqlToken>& tokens) const {
    Tokens out;
    out.reserve(tokens.size());
    auto nextSignificant = [&](std::size_t from) -> const SqlToken* {
        for (std::size_t i = from; i < tokens.size(); ++i) {
            if (!tokens[i].isTrivia()) {
                return &tokens[i];
            }
        }
        return nullptr;
    };
    std::size_t i = 0;
    while (i < tokens.size()) {
        const SqlToken& token = tokens[i];
        const bool afterDot = !out.empty() && out.back().isSymbol(QLatin1Char('.'));
        if (token.kind != SqlToken::Kind::Word || afterDot) {
            out.push_back(token);
            ++i;
            continue;
        }
        // The longest chain word.word.word written without blanks.
        std::size_t end = i + 1;
        QString dotted = token.text;
        while (end + 1 < tokens.size() && tokens[end].isSymbol(QLatin1Char('.')) &&
               tokens[end + 1].kind == SqlToken::Kind::Word) {
            dotted += QLatin1Char('.') + tokens[end + 1].text;
            end += 2;
        }
        const SqlToken* following = nextSignificant(end);
        const bool called = following != nullptr && following->isSymbol(QLatin1Char('('));
        if (const RoutineName* routine = findRoutine(dotted)) {
            QString name = routineName(routine->oracleName);
            if (routine->parameterless && !called) {
                name += QStringLiteral("()");
            }
            out.push_back({SqlToken::Kind::Word, name});
        } else if (end >= i + 3 && token.isWord("KORVA") && tokens[i + 2].isWord("CLAUSULA_IN") &&
                   !keyListTable().isEmpty()) {
            // A column qualified by the table's full name keeps its column part.
            out.push_back({SqlToken::Kind::Word, keyListTable()});
            out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(i + 3),
                       tokens.begin() + static_cast<std::ptrdiff_t>(end));
        } else if (end == i + 1 && !called && token.isWord("SYSDATE")) {
            out.push_back({SqlToken::Kind::Word, sysdate()});
        } else if (end == i + 1 && !called && token.isWord("USER")) {
            out.push_back({SqlToken::Kind::Word, user()});
        } else {
            out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(i),
                       tokens.begin() + static_cast<std::ptrdiff_t>(end));
        }
        i = end;
    }
    tokens = std::move(out);
}

} // namespace platform::data
