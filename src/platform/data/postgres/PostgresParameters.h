#pragma once

#include "platform/data/EngineConnection.h"

#include <QByteArray>
#include <vector>

namespace platform::data {

// Type OIDs of the server's built-in types (pg_type.h).
enum PostgresType : unsigned {
    kPgBool = 16,
    kPgBytea = 17,
    kPgInt8 = 20,
    kPgInt2 = 21,
    kPgInt4 = 23,
    kPgText = 25,
    kPgFloat4 = 700,
    kPgFloat8 = 701,
    kPgVarcharArray = 1015,
    kPgBpchar = 1042,
    kPgVarchar = 1043,
    kPgDate = 1082,
    kPgTimestamp = 1114,
    kPgTimestampArray = 1115,
    kPgTimestampTz = 1184,
    kPgNumericArray = 1231,
    kPgNumeric = 1700,
};

// One parameter in the text form the server reads, with the type it is bound as; a null one
// has no text. Float parameters go as numeric: the product's columns are decimal, and a numeric
// parameter lets the server use their indexes where a float8 one would not.
struct PostgresParameter {
    unsigned type = kPgText;
    QByteArray text;
    bool isNull = true;
    bool binary = false;
};

PostgresParameter encodePostgresParameter(const BoundParameter& parameter);

// The parameters of one statement laid out as libpq takes them.
struct EncodedParameters {
    std::vector<unsigned> types;
    std::vector<QByteArray> storage;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;

    explicit EncodedParameters(const std::vector<BoundParameter>& parameters);
    // Adds one already in the server's text form (an array the statement was given).
    void append(const PostgresParameter& parameter);
    // Points the values at the storage; call after the last append.
    void finish();
    int count() const { return static_cast<int>(types.size()); }

private:
    std::vector<bool> m_null;
};

} // namespace platform::data
