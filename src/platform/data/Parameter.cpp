#include "Parameter.h"

#include "DatabaseError.h"

namespace platform::data {

QString parameterTypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Unknown:
        return QStringLiteral("unknown");
    case ParameterType::Float:
        return QStringLiteral("float");
    case ParameterType::Integer:
        return QStringLiteral("integer");
    case ParameterType::Date:
        return QStringLiteral("date");
    case ParameterType::DateTime:
        return QStringLiteral("datetime");
    case ParameterType::Text:
        return QStringLiteral("text");
    case ParameterType::Blob:
        return QStringLiteral("blob");
    }
    return {};
}

void Parameter::setAsFloat(double v) {
    m_type = ParameterType::Float;
    m_value = Value::float64(v);
}

void Parameter::setAsInteger(qint64 v) {
    m_type = ParameterType::Integer;
    m_value = Value::int64(v);
}

void Parameter::setAsDate(const QDate& v) {
    m_type = ParameterType::Date;
    m_value = Value::date(v);
}

void Parameter::setAsDateTime(const QDateTime& v) {
    m_type = ParameterType::DateTime;
    m_value = Value::dateTime(v);
}

void Parameter::setAsString(const QString& v) {
    m_type = ParameterType::Text;
    m_value = Value::text(v);
}

void Parameter::setNull() {
    m_type = ParameterType::Text;
    m_value = Value::null();
}

void Parameter::setValue(const Value& v) {
    switch (v.kind()) {
    case ValueKind::Null:
    case ValueKind::Empty:
        setNull();
        return;
    case ValueKind::Boolean:
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::UInt8:
    case ValueKind::UInt16:
    case ValueKind::UInt32:
        setAsInteger(v.toInt64());
        return;
    case ValueKind::Decimal:
        if (v.isIntegral()) {
            setAsInteger(v.toInt64());
        } else {
            setAsFloat(v.toDouble());
        }
        return;
    case ValueKind::Float32:
    case ValueKind::Float64:
    case ValueKind::Currency:
        setAsFloat(v.toDouble());
        return;
    case ValueKind::DateTime:
        setAsDateTime(v.toDateTime());
        return;
    case ValueKind::Text:
        setAsString(v.toString());
        return;
    case ValueKind::Blob:
        m_type = ParameterType::Blob;
        m_value = v;
        return;
    }
}

qsizetype ParameterList::indexOf(const QString& name) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].name().compare(name, Qt::CaseInsensitive) == 0) {
            return static_cast<qsizetype>(i);
        }
    }
    return -1;
}

Parameter* ParameterList::find(const QString& name) {
    const qsizetype i = indexOf(name);
    return i < 0 ? nullptr : &at(i);
}

Parameter& ParameterList::byName(const QString& name) {
    if (Parameter* p = find(name)) {
        return *p;
    }
    throw DatabaseError(QStringLiteral("Parâmetro \"%1\" não encontrado.").arg(name));
}

Parameter& ParameterList::add(const QString& name) {
    m_items.emplace_back(name);
    return m_items.back();
}

} // namespace platform::data
