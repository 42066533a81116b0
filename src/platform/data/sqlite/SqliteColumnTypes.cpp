#include "SqliteColumnTypes.h"

#include <QRegularExpression>
#include <cmath>

namespace platform::data {

namespace {

bool looksLikeDateTime(const QString& text) {
    return Value::parseStoredDateTime(text).has_value();
}

int digitsOf(std::int64_t v) {
    return static_cast<int>(QString::number(v < 0 ? -v : v).size());
}

bool fits(const DriverColumn& column, const Value& v) {
    if (v.isNull()) {
        return true;
    }
    switch (column.kind) {
    case DriverColumn::Kind::Decimal:
        if (column.scale == 0) {
            if (v.kind() == ValueKind::Float64 && std::trunc(v.toDouble()) != v.toDouble()) {
                return false;
            }
            return v.isNumeric() &&
                   (column.precision == 0 || digitsOf(v.toInt64()) <= column.precision);
        }
        return v.isNumeric();
    case DriverColumn::Kind::Float:
        return v.isNumeric();
    case DriverColumn::Kind::Int16:
    case DriverColumn::Kind::Int32:
    case DriverColumn::Kind::Int64:
        return v.isIntegral();
    case DriverColumn::Kind::Boolean:
        return v.isIntegral();
    case DriverColumn::Kind::DateTime:
        return v.kind() == ValueKind::Text && looksLikeDateTime(v.toString());
    case DriverColumn::Kind::Text:
        return v.kind() == ValueKind::Text;
    case DriverColumn::Kind::Blob:
        return v.kind() == ValueKind::Blob;
    }
    return false;
}

} // namespace

std::optional<DriverColumn> parseDeclaredType(const QString& name, const QString& declared) {
    static const QRegularExpression pattern(
        QStringLiteral(
            "^\\s*([A-Za-z_][A-Za-z0-9_ ]*?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(-?\\d+)\\s*)?"
            "(?:BYTE|CHAR)?\\s*\\))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(declared);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString type = match.captured(1).toUpper();
    const bool hasPrecision = !match.captured(2).isEmpty();
    const int first = match.captured(2).toInt();
    const int second = match.captured(3).toInt();
    DriverColumn column{name, DriverColumn::Kind::Text, 0, 0, 0};
    if (type == QLatin1String("NUMBER") || type == QLatin1String("NUMERIC") ||
        type == QLatin1String("DECIMAL")) {
        if (!hasPrecision) {
            column.kind = DriverColumn::Kind::Float;
        } else {
            column.kind = DriverColumn::Kind::Decimal;
            column.precision = first;
            column.scale = second;
        }
    } else if (type == QLatin1String("INTEGER") || type == QLatin1String("INT")) {
        column.kind = DriverColumn::Kind::Int64;
    } else if (type == QLatin1String("FLOAT") || type == QLatin1String("REAL") ||
               type == QLatin1String("DOUBLE") || type == QLatin1String("DOUBLE PRECISION")) {
        column.kind = DriverColumn::Kind::Float;
    } else if (type == QLatin1String("DATE") || type == QLatin1String("TIMESTAMP") ||
               type == QLatin1String("DATETIME")) {
        column.kind = DriverColumn::Kind::DateTime;
    } else if (type.startsWith(QLatin1String("VARCHAR")) || type == QLatin1String("CHAR") ||
               type == QLatin1String("NVARCHAR2") || type == QLatin1String("TEXT") ||
               type == QLatin1String("CLOB")) {
        column.kind = DriverColumn::Kind::Text;
        column.size = first;
    } else if (type == QLatin1String("BLOB") || type == QLatin1String("RAW")) {
        column.kind = DriverColumn::Kind::Blob;
    } else {
        return std::nullopt;
    }
    return column;
}

ColumnEvidence::ColumnEvidence(const QString& declared) {
    if (!declared.isEmpty()) {
        m_declared = parseDeclaredType(QString(), declared);
    }
}

void ColumnEvidence::add(const Value& v) {
    if (m_declared && m_allFitDeclared) {
        m_allFitDeclared = fits(*m_declared, v);
    }
    if (v.isNull()) {
        return;
    }
    m_anyValue = true;
    m_allIntegers = m_allIntegers && v.kind() == ValueKind::Int64;
    m_allNumbers = m_allNumbers && v.isNumeric();
    m_allBlobs = m_allBlobs && v.kind() == ValueKind::Blob;
    const bool isText = v.kind() == ValueKind::Text;
    m_allText = m_allText && isText;
    m_allDates = m_allDates && isText && looksLikeDateTime(v.toString());
    if (isText) {
        m_longest = std::max(m_longest, static_cast<int>(v.toString().size()));
    }
}

DriverColumn ColumnEvidence::describe(const QString& name) const {
    if (m_declared && m_allFitDeclared) {
        DriverColumn declared = *m_declared;
        declared.name = name;
        return declared;
    }
    DriverColumn result{name, DriverColumn::Kind::Text, 0, 0, m_longest};
    if (!m_anyValue) {
        return result;
    }
    if (m_allIntegers) {
        result.kind = DriverColumn::Kind::Int64;
    } else if (m_allNumbers) {
        result.kind = DriverColumn::Kind::Float;
    } else if (m_allDates) {
        result.kind = DriverColumn::Kind::DateTime;
    } else if (m_allBlobs) {
        result.kind = DriverColumn::Kind::Blob;
    } else if (!m_allText) {
        result.kind = DriverColumn::Kind::Text; // mixed kinds read as their text
    }
    return result;
}

} // namespace platform::data
