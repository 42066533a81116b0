#pragma once

#include "Value.h"

#include <QString>
#include <vector>

namespace platform::data {

// The type a parameter is bound with. It comes from the setter, not from the value, so that
// ":p = 0" compares as numbers on every engine.
enum class ParameterType { Unknown, Float, Integer, Date, DateTime, Text, Blob };

QString parameterTypeName(ParameterType type);

class Parameter {
public:
    explicit Parameter(QString name)
        : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    ParameterType type() const { return m_type; }
    const Value& value() const { return m_value; }
    // A parameter is bound once a setter ran; a null set through setNull() is bound.
    bool isBound() const { return m_type != ParameterType::Unknown; }

    void setAsFloat(double v);
    void setAsInteger(qint64 v);
    void setAsDate(const QDate& v);
    void setAsDateTime(const QDateTime& v);
    void setAsString(const QString& v);
    void setNull(); // typed as text, as an untyped null has no type to bind with
    // Keeps the value's own kind: integers bind as integer, other numbers as float,
    // date-times as date-time, text as text; null and empty as a text null.
    void setValue(const Value& v);

private:
    QString m_name;
    ParameterType m_type = ParameterType::Unknown;
    Value m_value;
};

// Parameters in order of first occurrence in the SQL; names match without regard to case.
class ParameterList {
public:
    qsizetype size() const { return static_cast<qsizetype>(m_items.size()); }
    Parameter& at(qsizetype i) { return m_items.at(static_cast<std::size_t>(i)); }
    const Parameter& at(qsizetype i) const { return m_items.at(static_cast<std::size_t>(i)); }
    qsizetype indexOf(const QString& name) const;
    Parameter* find(const QString& name);
    // Throws DatabaseError when the SQL has no such parameter.
    Parameter& byName(const QString& name);
    void clear() { m_items.clear(); }
    Parameter& add(const QString& name);

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<Parameter> m_items;
};

} // namespace platform::data
