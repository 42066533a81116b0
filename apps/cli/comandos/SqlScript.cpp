#include "SqlScript.h"

#include "platform/data/SqlTokenizer.h"

namespace cli {

using platform::data::SqlToken;

SqlScript splitStatements(const QString& text) {
    const std::vector<SqlToken> tokens = platform::data::tokenizeSql(text);
    SqlScript script;
    std::vector<SqlToken> statement;
    bool block = false;    // started with BEGIN: only END ; ends it
    bool afterEnd = false; // the last word of a block was END
    auto significant = [&] {
        for (const SqlToken& token : statement) {
            if (!token.isTrivia()) {
                return true;
            }
        }
        return false;
    };
    for (const SqlToken& token : tokens) {
        if (!significant() && token.isTrivia()) {
            continue; // comments and blanks before a statement
        }
        if (!significant()) {
            block = token.isWord("BEGIN") || token.isWord("DECLARE");
            afterEnd = false;
        }
        if (token.isSymbol(QLatin1Char(';')) && (!block || afterEnd)) {
            QString whole = platform::data::joinTokens(statement).trimmed();
            if (block) {
                whole += QLatin1Char(';');
            }
            script.complete << whole;
            statement.clear();
            block = false;
            continue;
        }
        if (!token.isTrivia()) {
            afterEnd = token.isWord("END");
        }
        statement.push_back(token);
    }
    script.rest = platform::data::joinTokens(statement);
    return script;
}

} // namespace cli
