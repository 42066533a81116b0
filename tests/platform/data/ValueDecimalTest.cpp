#include "platform/data/DatabaseError.h"
#include "platform/data/Value.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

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

// A decimal read as a double is the double nearest its digits, whether short enough to be
// worked out from its digits or parsed: keys, weights and fractions alike.
TEST(ValueDecimal, ReadsAsTheDoubleNearestItsDigits) {
    const char* const cases[] = {
        "0",
        "7",
        "-7",
        "118086",
        "240001",
        "310.2",
        "-12.34",
        "0.1",
        "0.3",
        "2.675",
        "50.500",
        "0.000123",
        "-0.5",
        "999999999999999",
        "123456789012345",
        "1234567890123456",
        "9007199254740993",
        "12345678901234567890",
        "0.1234567890123456789012",
        "0.00000000000000000000001",
        "1.0000000000000000000001",
        "4.35",
        "8910.830",
        "1e5",
    };
    for (const char* c : cases) {
        const QString text = QString::fromUtf8(c);
        bool ok = false;
        const double parsed = text.toDouble(&ok);
        if (!ok || text.contains(QLatin1Char('e'))) {
            EXPECT_THROW(Value::decimal(text), DatabaseError) << c;
            continue;
        }
        const double read = Value::decimal(text).toDouble();
        EXPECT_EQ(read, parsed) << c;
        EXPECT_EQ(std::signbit(read), std::signbit(parsed)) << c;
    }
    // And so for every length and place of the point up to and past the short form's bounds.
    std::mt19937_64 random(20270105);
    for (int i = 0; i < 50000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 18);
        QString text = random() % 4 == 0 ? QStringLiteral("-") : QString();
        for (int d = 0; d < digits; ++d) {
            text += QChar(u'0' + static_cast<char16_t>(random() % 10));
        }
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        text.insert(text.size() - point, QLatin1Char('.'));
        const double read = Value::decimal(text).toDouble();
        ASSERT_EQ(read, Value::decimal(text).toString().toDouble()) << text.toStdString();
    }
}

} // namespace
