#include "Query.h"

#include "Connection.h"
#include "DatabaseError.h"
#include "Dialect.h"
#include "EngineConnection.h"
#include "SqlTokenizer.h"
#include "TypeMapping.h"

#include <QRegularExpression>
#include <algorithm>

namespace platform::data {

Query::Query(Connection* connection)
    : m_connection(connection) {}

void Query::setSql(const QStringList& lines) {
    m_lines = lines;
    textChanged();
}

void Query::setSql(const QString& text) {
    // Split by hand: no static objects, so a query still works while a program shuts down.
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            if (text[i] == QLatin1Char('\r') && i + 1 < text.size() &&
                text[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            start = i + 1;
        }
    }
    lines << text.mid(start);
    setSql(lines);
}

void Query::setSqlLine(qsizetype index, const QString& line) {
    if (index < 0 || index >= m_lines.size()) {
        throw DatabaseError(QStringLiteral("Linha %1 fora do texto SQL.").arg(index));
    }
    m_lines[index] = line;
    textChanged();
}

void Query::appendSqlLine(const QString& line) {
    m_lines.append(line);
    textChanged();
}

void Query::clearSql() {
    m_lines.clear();
    textChanged();
}

void Query::textChanged() {
    close();
    m_engineText = EngineText{};
    ParameterList rebuilt;
    for (const SqlToken& token : tokenizeSql(text())) {
        if (token.kind != SqlToken::Kind::Parameter) {
            continue;
        }
        const QString name = token.parameterName();
        if (rebuilt.indexOf(name) >= 0) {
            continue;
        }
        Parameter& parameter = rebuilt.add(name);
        if (const Parameter* previous = m_params.find(name); previous && previous->isBound()) {
            parameter = *previous;
        }
    }
    m_params = std::move(rebuilt);
}

const Query::EngineText& Query::engineText() const {
    if (m_connection == nullptr) {
        throw DatabaseError(QStringLiteral("Consulta sem conexão."));
    }
    const Dialect& dialect = m_connection->dialect();
    if (m_engineText.dialect == dialect.serial() && !m_engineText.sql.isNull() &&
        m_engineText.parameterCount == m_params.size()) {
        return m_engineText;
    }
    EngineText made;
    made.dialect = dialect.serial();
    made.parameterCount = m_params.size();
    std::vector<SqlToken> tokens = tokenizeSql(text());
    made.command = Dialect::isCommand(tokens);
    tokens = dialect.rewrite(std::move(tokens));
    for (SqlToken& token : tokens) {
        if (token.kind != SqlToken::Kind::Parameter) {
            continue;
        }
        const qsizetype index = m_params.indexOf(token.parameterName());
        if (std::find(made.parameters.begin(), made.parameters.end(), index) ==
            made.parameters.end()) {
            made.parameters.push_back(index);
        }
        token.text = dialect.placeholder(static_cast<int>(index) + 1);
    }
    made.sql = joinTokens(tokens);
    m_engineText = std::move(made);
    return m_engineText;
}

QString Query::engineSql(std::vector<BoundParameter>* bound) const {
    const EngineText& engine = engineText();
    for (const qsizetype index : engine.parameters) {
        const Parameter& parameter = m_params.at(index);
        if (!parameter.isBound()) {
            throw DatabaseError(
                QStringLiteral("Parâmetro \"%1\" sem valor.").arg(parameter.name()));
        }
    }
    if (bound != nullptr) {
        bound->clear();
        for (const Parameter& parameter : m_params) {
            // Oracle reads the empty text as null; binding it so keeps every engine alike.
            const bool emptyText = parameter.value().kind() == ValueKind::Text &&
                                   parameter.value().toString().isEmpty();
            bound->push_back({parameter.type(), emptyText ? Value::null() : parameter.value()});
        }
    }
    return engine.sql;
}

DataSet Query::run(bool wantRows, qint64* rowsAffected) {
    std::vector<BoundParameter> bound;
    const QString sql = engineSql(&bound);
    StatementResult result = m_connection->engine().execute(sql, bound);
    if (engineText().command) {
        result = StatementResult{};
    }
    if (rowsAffected != nullptr) {
        *rowsAffected = result.hasRows ? -1 : result.rowsAffected;
    }
    if (!wantRows) {
        return result.hasRows ? toDataSet(std::move(result)) : DataSet();
    }
    if (!result.hasRows) {
        throw DatabaseError(QStringLiteral("A instrução não devolveu um resultado."));
    }
    return toDataSet(std::move(result));
}

// Oracle names a column written without quotes in capitals; the other engines keep it as
// written (SQLite) or in small letters (PostgreSQL). A plain name in one letter case is taken
// as unquoted; a mixed-case or accented name ("Data", "Código") was quoted and stays.
QString oracleColumnName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    if (!plain.match(name).hasMatch()) {
        return name;
    }
    const QString upper = name.toUpper();
    return name == upper || name == name.toLower() ? upper : name;
}

DataSet Query::toDataSet(StatementResult result) const {
    std::vector<Field> fields;
    fields.reserve(result.columns.size());
    for (const DriverColumn& column : result.columns) {
        fields.push_back(mapDriverColumn(column));
        fields.back().name = oracleColumnName(column.name);
        fields.back().queryName = column.name;
    }
    if (result.spool != nullptr) {
        return DataSet::fromSpool(std::move(fields), std::move(result.spool));
    }
    coerceRows(result.cells, fields);
    return DataSet(std::move(fields), std::move(result.cells));
}

void Query::open() {
    close();
    m_result = run(true, nullptr);
}

qint64 Query::execSql() {
    close();
    qint64 affected = 0;
    run(false, &affected);
    return std::max<qint64>(affected, 0);
}

qint64 Query::execute() {
    close();
    qint64 affected = 0;
    m_result = run(false, &affected);
    return affected;
}

void Query::close() {
    m_result.close();
}

DataSet Query::takeResult() {
    DataSet taken = std::move(m_result);
    m_result = DataSet();
    return taken;
}

} // namespace platform::data
