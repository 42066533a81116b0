#pragma once

#include "platform/data/Field.h"
#include "platform/data/Value.h"

#include <optional>
#include <vector>

namespace platform::data {

// The declared type of a table column as Oracle would describe it: "NUMBER(5,2)" a decimal,
// bare "NUMBER" a float, "DATE" a date-time, "VARCHAR2(40)" text of 40. Nullopt when the
// text names no type we know.
std::optional<DriverColumn> parseDeclaredType(const QString& name, const QString& declared);

// A result column's description: its declared type while every value fits it (the first
// branch of a UNION may declare less than the others deliver); otherwise, and for
// expressions, the type its values show. Text that is always a date-time reads as a date.
DriverColumn describeColumn(const QString& name, const QString& declared,
                            const std::vector<Value>& cells, int width, int column);

} // namespace platform::data
