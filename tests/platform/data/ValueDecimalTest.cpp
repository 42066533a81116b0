#include "platform/data/DatabaseError.h"
#include "platform/data/Value.h"

#include <gtest/gtest.h>

using platform::data::DatabaseError;
using platform::data::Value;

namespace {

struct DecimalCase {
    const char* text;
    const char* normal; // nullptr: not a decimal
};

// A decimal keeps its digits in a normal form: no leading or trailing zeros, no sign on zero,
// no blanks around; anything else is refused with its text.
TEST(ValueDecimal, ReadsTheNormalFormOrRefuses) {
    const DecimalCase cases[] = {
        {"-0012.3400", "-12.34"},
        {"0.000", "0"},
        {"-0.000", "0"},
        {"-.0", "0"},
        {"-0", "0"},
        {"000", "0"},
        {"100", "100"},
        {"10.0100", "10.01"},
        {"+5", "5"},
        {" 12 ", "12"},
        {"\t7.50\n", "7.5"},
        {".5", "0.5"},
        {"-.5", "-0.5"},
        {"5.", "5"},
        {"-123456789012345678901.5", "-123456789012345678901.5"},
        {"", nullptr},
        {"  ", nullptr},
        {".", nullptr},
        {"-", nullptr},
        {"+.", nullptr},
        {"1 2", nullptr},
        {"1.2.3", nullptr},
        {"--1", nullptr},
        {"1e5", nullptr},
        {"0x10", nullptr},
        {"abc", nullptr},
        {"\u0663", nullptr}, // an Arabic-Indic three: digits are ASCII ones
    };
    for (const DecimalCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        if (c.normal == nullptr) {
            EXPECT_THROW(Value::decimal(text), DatabaseError) << '"' << c.text << '"';
            continue;
        }
        EXPECT_EQ(Value::decimal(text).toString(), QString::fromUtf8(c.normal))
            << '"' << c.text << '"';
    }
}

} // namespace
