#include "TypeMapping.h"

#include "DatabaseError.h"

#include <cmath>
#include <limits>

namespace platform::data {

QString fieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::Boolean:
        return QStringLiteral("boolean");
    case FieldType::Int8:
        return QStringLiteral("int8");
    case FieldType::Int16:
        return QStringLiteral("int16");
    case FieldType::Int32:
        return QStringLiteral("int32");
    case FieldType::Int64:
        return QStringLiteral("int64");
    case FieldType::Float64:
        return QStringLiteral("float64");
    case FieldType::Decimal:
        return QStringLiteral("decimal");
    case FieldType::DateTime:
        return QStringLiteral("datetime");
    case FieldType::Text:
        return QStringLiteral("text");
    case FieldType::Blob:
        return QStringLiteral("blob");
    }
    return {};
}

Field mapDriverColumn(const DriverColumn& column) {
    Field field;
    field.name = column.name;
    field.size = column.size;
    field.precision = column.precision;
    field.scale = column.scale;
    switch (column.kind) {
    case DriverColumn::Kind::Decimal:
        if (column.scale >= 1 && column.scale <= 38 && column.precision <= 38) {
            field.type = FieldType::Float64;
        } else if (column.scale == 0 && column.precision <= 2) {
            field.type = FieldType::Int8;
        } else if (column.scale == 0 && column.precision <= 4) {
            field.type = FieldType::Int16;
        } else if (column.scale == 0 && column.precision <= 8) {
            field.type = FieldType::Int32;
        } else {
            field.type = FieldType::Decimal;
        }
        break;
    case DriverColumn::Kind::Float:
        field.type = FieldType::Float64;
        break;
    case DriverColumn::Kind::Int16:
        field.type = FieldType::Int16;
        break;
    case DriverColumn::Kind::Int32:
        field.type = FieldType::Int32;
        break;
    case DriverColumn::Kind::Int64:
        field.type = FieldType::Int64;
        break;
    case DriverColumn::Kind::Boolean:
        field.type = FieldType::Boolean;
        break;
    case DriverColumn::Kind::DateTime:
        field.type = FieldType::DateTime;
        break;
    case DriverColumn::Kind::Text:
        field.type = FieldType::Text;
        break;
    case DriverColumn::Kind::Blob:
        field.type = FieldType::Blob;
        break;
    }
    return field;
}

namespace {

[[noreturn]] void refuse(const Value& raw, const Field& field) {
    throw DatabaseError(QStringLiteral("Valor \"%1\" da coluna %2 não é do tipo %3.")
                            .arg(raw.toString(), field.name, fieldTypeName(field.type)));
}

std::int64_t wholeNumber(const Value& raw, const Field& field) {
    if (raw.isIntegral()) {
        return raw.toInt64();
    }
    const double v = raw.toDouble();
    if (!raw.isNumeric() || std::trunc(v) != v) {
        refuse(raw, field);
    }
    return static_cast<std::int64_t>(v);
}

template <typename T> T fitting(const Value& raw, const Field& field) {
    const std::int64_t v = wholeNumber(raw, field);
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
        refuse(raw, field);
    }
    return static_cast<T>(v);
}

} // namespace

Value coerceToField(const Value& raw, const Field& field) {
    if (raw.isNull()) {
        return raw;
    }
    switch (field.type) {
    case FieldType::Boolean:
        return Value::boolean(raw.toBool());
    case FieldType::Int8:
        return Value::int8(fitting<std::int8_t>(raw, field));
    case FieldType::Int16:
        return Value::int16(fitting<std::int16_t>(raw, field));
    case FieldType::Int32:
        return Value::int32(fitting<std::int32_t>(raw, field));
    case FieldType::Int64:
        return Value::int64(wholeNumber(raw, field));
    case FieldType::Float64:
        if (!raw.isNumeric()) {
            refuse(raw, field);
        }
        return Value::float64(raw.toDouble());
    case FieldType::Decimal:
        if (!raw.isNumeric()) {
            refuse(raw, field);
        }
        return Value::decimal(raw.toString());
    case FieldType::DateTime: {
        if (raw.kind() == ValueKind::DateTime) {
            return raw;
        }
        const auto parsed = raw.kind() == ValueKind::Text
                                ? Value::parseStoredDateTime(raw.toString())
                                : std::nullopt;
        if (!parsed) {
            refuse(raw, field);
        }
        return *parsed;
    }
    case FieldType::Text:
        return raw.kind() == ValueKind::Text ? raw : Value::text(raw.toString());
    case FieldType::Blob:
        return Value::blob(raw.toBlob());
    }
    return raw;
}

void coerceRows(std::vector<Value>& cells, const std::vector<Field>& fields) {
    struct LastText {
        Value raw;
        Value coerced;
    };
    const std::size_t width = fields.size();
    if (width == 0) {
        return;
    }
    std::vector<LastText> last(width);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Value& cell = cells[i];
        LastText& above = last[i % width];
        if (cell.kind() != ValueKind::Text) {
            cell = coerceToField(cell, fields[i % width]);
        } else if (above.raw.kind() == ValueKind::Text && cell == above.raw) {
            cell = above.coerced;
        } else {
            above.raw = cell;
            cell = coerceToField(cell, fields[i % width]);
            above.coerced = cell;
        }
    }
}

} // namespace platform::data
