#pragma once

#include "Field.h"
#include "Value.h"

#include <vector>

namespace platform::data {

// The session's mapping rules: decimals with a scale become 64-bit floating point; whole
// decimals of up to 2, 4 and 8 digits become 8-, 16- and 32-bit integers; wider whole
// decimals stay decimal; dates become date-time stamps; the rest keeps the driver's type.
Field mapDriverColumn(const DriverColumn& column);

// Brings a value read by the driver to the kind of its field. Throws DatabaseError when the
// value cannot be one (a text in a numeric column).
Value coerceToField(const Value& raw, const Field& field);

// Brings whole rows (row-major, one cell per field) to their fields' kinds in place. A text
// equal to the one above in its column (a date, an order's description) converts to what that
// one converted to, sharing its string.
void coerceRows(std::vector<Value>& cells, const std::vector<Field>& fields);

} // namespace platform::data
