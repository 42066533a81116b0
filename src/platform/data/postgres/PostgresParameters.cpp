#include "PostgresParameters.h"

namespace platform::data {

PostgresParameter encodePostgresParameter(const BoundParameter& p) {
    PostgresParameter encoded;
    switch (p.type) {
    case ParameterType::Float:
        encoded.type = kPgNumeric;
        encoded.text = canonicalNumberText(p.value.toDouble()).toUtf8();
        break;
    case ParameterType::Integer:
        encoded.type = kPgInt8;
        encoded.text = QByteArray::number(static_cast<qlonglong>(p.value.toInt64()));
        break;
    case ParameterType::Date:
        encoded.type = kPgTimestamp;
        encoded.text = Value::date(p.value.dateValue()).toString().toUtf8();
        break;
    case ParameterType::DateTime:
        encoded.type = kPgTimestamp;
        encoded.text =
            Value::dateTime(p.value.dateValue(), p.value.timeValue()).toString().toUtf8();
        break;
    case ParameterType::Blob:
        encoded.type = kPgBytea;
        encoded.text = p.value.toBlob();
        encoded.binary = true;
        break;
    case ParameterType::Text:
    case ParameterType::Unknown:
        encoded.type = kPgText;
        encoded.text = p.value.toString().toUtf8();
        break;
    }
    encoded.isNull = p.value.isNullOrEmpty();
    return encoded;
}

EncodedParameters::EncodedParameters(const std::vector<BoundParameter>& parameters) {
    for (const BoundParameter& p : parameters) {
        append(encodePostgresParameter(p));
    }
    finish();
}

void EncodedParameters::append(const PostgresParameter& parameter) {
    types.push_back(parameter.type);
    storage.push_back(parameter.text);
    lengths.push_back(static_cast<int>(parameter.text.size()));
    formats.push_back(parameter.binary ? 1 : 0);
    m_null.push_back(parameter.isNull);
}

void EncodedParameters::finish() {
    values.resize(storage.size());
    for (std::size_t i = 0; i < storage.size(); ++i) {
        values[i] = m_null[i] ? nullptr : storage[i].constData();
    }
}

} // namespace platform::data
