#pragma once

#include <QString>

namespace platform::data {

// The type of a result column as the data set holds it, after the connection's mapping rules.
enum class FieldType { Boolean, Int8, Int16, Int32, Int64, Float64, Decimal, DateTime, Text, Blob };

QString fieldTypeName(FieldType type);

struct Field {
    QString name; // as Oracle names it (unquoted names in capitals)
    FieldType type = FieldType::Text;
    int size = 0;      // characters of a text column, 0 when unknown
    int precision = 0; // digits of a decimal column
    int scale = 0;
    QString queryName = {}; // as the engine named it: what an outer query must quote to reach it
};

// What the driver says of a column, before the mapping rules run.
struct DriverColumn {
    enum class Kind {
        Decimal, // fixed-point number with precision and scale (NUMBER(p,s), numeric(p,s))
        Float,   // floating point, and unconstrained NUMBER
        Int16,
        Int32,
        Int64,
        Boolean,
        DateTime, // DATE and timestamps
        Text,
        Blob,
    };

    QString name;
    Kind kind = Kind::Text;
    int precision = 0;
    int scale = 0;
    int size = 0;
};

} // namespace platform::data
