#pragma once

#include <QString>
#include <vector>

namespace platform::data {

// A lossless split of SQL text: joining the tokens' texts gives the text back. Strings,
// quoted identifiers and comments are single tokens, so nothing inside them is ever taken
// for a parameter or a name to rewrite.
struct SqlToken {
    enum class Kind {
        Word,             // identifier or keyword, letters, digits, _ $ #
        Number,           // 12, 1.5, .5
        String,           // '...' with '' inside
        QuotedIdentifier, // "..." with "" inside
        LineComment,      // -- to the end of the line
        BlockComment,     // /* ... */
        Whitespace,
        Parameter, // :name (the text keeps the colon)
        Symbol,    // operators and punctuation; "::" and ":=" are one token
    };

    Kind kind;
    QString text;

    bool isTrivia() const {
        return kind == Kind::Whitespace || kind == Kind::LineComment || kind == Kind::BlockComment;
    }
    bool isSymbol(QChar c) const {
        return kind == Kind::Symbol && text.size() == 1 && text[0] == c;
    }
    bool isWord(const char* upper) const;
    // The parameter's name without the colon.
    QString parameterName() const { return text.mid(1); }
};

std::vector<SqlToken> tokenizeSql(const QString& sql);
QString joinTokens(const std::vector<SqlToken>& tokens);

} // namespace platform::data
