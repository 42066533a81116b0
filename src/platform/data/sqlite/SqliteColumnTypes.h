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
// The values are shown one at a time as they are read, so that a result need not be kept
// whole to be described.
class ColumnEvidence {
public:
    explicit ColumnEvidence(const QString& declared);
    void add(const Value& v);
    DriverColumn describe(const QString& name) const;

private:
    std::optional<DriverColumn> m_declared;
    bool m_allFitDeclared = true;
    bool m_anyValue = false;
    bool m_allIntegers = true;
    bool m_allNumbers = true;
    bool m_allDates = true;
    bool m_allText = true;
    bool m_allBlobs = true;
    int m_longest = 0;
};

} // namespace platform::data
