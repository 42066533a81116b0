#include "SqlTokenizer.h"

namespace platform::data {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
           c == QLatin1Char('#');
}

// Index just past a quoted run that starts at `start` with `quote`; a doubled quote is an
// escaped one. An unterminated run ends with the text.
qsizetype skipQuoted(const QString& sql, qsizetype start, QChar quote) {
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

} // namespace

bool SqlToken::isWord(const char* upper) const {
    return kind == Kind::Word && text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

std::vector<SqlToken> tokenizeSql(const QString& sql) {
    std::vector<SqlToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto push = [&](SqlToken::Kind kind, qsizetype end) {
        tokens.push_back({kind, sql.mid(i, end - i)});
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype end = i + 1;
            while (end < n && sql[end].isSpace()) {
                ++end;
            }
            push(SqlToken::Kind::Whitespace, end);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            push(SqlToken::Kind::LineComment, end < 0 ? n : end);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            push(SqlToken::Kind::BlockComment, close < 0 ? n : close + 2);
        } else if (c == QLatin1Char('\'')) {
            push(SqlToken::Kind::String, skipQuoted(sql, i, c));
        } else if (c == QLatin1Char('"')) {
            push(SqlToken::Kind::QuotedIdentifier, skipQuoted(sql, i, c));
        } else if (c == QLatin1Char(':')) {
            if (next == QLatin1Char(':') || next == QLatin1Char('=')) {
                push(SqlToken::Kind::Symbol, i + 2);
            } else if (!next.isNull() && isNameChar(next)) {
                qsizetype end = i + 1;
                while (end < n && isNameChar(sql[end])) {
                    ++end;
                }
                push(SqlToken::Kind::Parameter, end);
            } else {
                push(SqlToken::Kind::Symbol, i + 1);
            }
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            qsizetype end = i;
            bool seenPoint = false;
            while (end < n &&
                   (sql[end].isDigit() || (sql[end] == QLatin1Char('.') && !seenPoint))) {
                seenPoint = seenPoint || sql[end] == QLatin1Char('.');
                ++end;
            }
            push(SqlToken::Kind::Number, end);
        } else if (isNameChar(c)) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql[end])) {
                ++end;
            }
            push(SqlToken::Kind::Word, end);
        } else {
            static const QLatin1String pairs[] = {QLatin1String("||"), QLatin1String("<>"),
                                                  QLatin1String("<="), QLatin1String(">="),
                                                  QLatin1String("!="), QLatin1String("=>")};
            qsizetype end = i + 1;
            for (const auto& pair : pairs) {
                if (QStringView(sql).mid(i, 2) == pair) {
                    end = i + 2;
                    break;
                }
            }
            push(SqlToken::Kind::Symbol, end);
        }
    }
    return tokens;
}

QString joinTokens(const std::vector<SqlToken>& tokens) {
    QString sql;
    for (const auto& token : tokens) {
        sql += token.text;
    }
    return sql;
}

} // namespace platform::data
