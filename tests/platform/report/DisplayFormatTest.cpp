#include "platform/report/DisplayFormat.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <gtest/gtest.h>
#include <string>

namespace {

using platform::data::Value;
using platform::report::FormatSettings;
using platform::report::formatValue;

struct Case {
    Value value;
    const char* format;
    const char* expected;
};

void expectFormats(const Case& c, const FormatSettings& settings = {}) {
    SCOPED_TRACE(std::string("value ") + c.value.toString().toStdString() + ", format \"" +
                 c.format + "\"");
    EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.format), settings).toStdString(),
              std::string(c.expected));
}

Value number(double v) {
    return Value::float64(v);
}

Value at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return Value::dateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// Main sets pt_BR: ',' decimal separator and '.' group separator.

TEST(DisplayFormatNumber, AppliesTheMaskInPortuguese) {
    const Case cases[] = {
        {number(1234.5), "#,0;-#,0", "1.235"},
        {number(-1234.4), "#,0;-#,0", "-1.234"},
        {number(0), "#,0;-#,0", "0"},
        {number(1234.5), "#,0.000;-#,0.000", "1.234,500"},
        {number(1234567.891), "#,##0.00", "1.234.567,89"},
        {number(0.5), "#,##0.00", "0,50"},
        {number(12.25), "0.0", "12,3"},
        {number(7.6), "0", "8"},
        // Half away from zero, in decimal: 2.675 is 2.67499... as a double.
        {number(2.675), "0.00", "2,68"},
        {number(-7.5), "0", "-8"},
        {number(999.96), "#,0.0", "1.000,0"},
        // Sections: a missing negative section is "-" and the positive one.
        {number(-2.5), "0.0;(0.0)", "(2,5)"},
        {number(-5), "0;;\"zero\"", "-5"},
        {Value::int32(0), "0;-0;\"zero\"", "zero"},
        {number(0), "#,0;-#,0;", ""},
        {number(-3), "#,0;-#,0;", "-3"},
        // The section follows the sign before rounding, as Delphi does.
        {number(0.3), "#,0;-#,0;", "0"},
        {number(-0.0004), "#,0.000;-#,0.000", "-0,000"},
        {number(-0.0004), "0.000", "-0,000"},
        // Placeholders.
        {Value::int32(5), "000", "005"},
        {Value::int32(5), "0,000", "0.005"},
        {Value::int32(5), "#0#", "05"},
        {Value::int64(1234567), "0", "1234567"},
        {Value::int32(123456), "000-000", "123-456"},
        {number(1.5), "0.##", "1,5"},
        {Value::int32(1), "0.##", "1"},
        {number(1.5), "0.#0", "1,50"},
        {number(0.5), "#.##", ",5"},
        {number(12.5), ".00", "12,50"},
        {Value::int32(0), "#", ""},
        {number(3.14159), "0.00.0", "3,142"},
        // Literal text, quoted or not.
        {number(1234.5), "\"R$ \"#,0.00", "R$ 1.234,50"},
        {number(-1234.5), "\"R$ \"#,0.00", "-R$ 1.234,50"},
        {number(3), "0 'kg;0'", "3 kg;0"},
        {Value::int32(12), "#,0 dias", "12 dias"},
        {Value::int32(12), "0 \"#0.\"", "12 #0."},
        // Every numeric kind, rounded from its exact digits.
        {Value::currencyScaled(123456), "0.000", "12,346"},
        {Value::decimal(QStringLiteral("12345678901234567890.125")), "#,0.00",
         "12.345.678.901.234.567.890,13"},
        {Value::decimal(QStringLiteral("-0.005")), "0.00", "-0,01"},
        {Value::float32(0.1f), "0.00", "0,10"},
        {Value::uint32(4000000000u), "#,0", "4.000.000.000"},
    };
    for (const Case& c : cases) {
        expectFormats(c);
    }
}

TEST(DisplayFormatNumber, WithoutAMaskPrintsTheGeneralForm) {
    const Case cases[] = {
        {number(1234.5), "", "1234,5"},
        {number(-0.000123), "", "-0,000123"},
        {number(1e20), "", "100000000000000000000"},
        {number(0.1 + 0.2), "", "0,3"},
        {number(2.0 / 3.0), "", "0,666666666666667"},
        {Value::int64(-42), "", "-42"},
        {Value::decimal(QStringLiteral("12345678901234567890.5")), "", "12345678901234567890,5"},
        {Value::float32(0.1f), "", "0,1"},
        {Value::float32(1234.567f), "", "1234,567"},
        {Value::currencyScaled(10000), "", "1"},
    };
    for (const Case& c : cases) {
        expectFormats(c);
    }
}

TEST(DisplayFormatOtherKinds, NullTextBooleanAndBlob) {
    const Case cases[] = {
        {Value::null(), "#,0.00", ""},
        {Value::null(), "dd/mm/yyyy", ""},
        {Value::null(), "", ""},
        {Value::empty(), "0", ""},
        {Value::text(QStringLiteral("abc")), "", "abc"},
        // Text is never taken for a number: codes keep their zeros.
        {Value::text(QStringLiteral("0012")), "0.00", "0012"},
        {Value::text(QStringLiteral("2024-03-05 14:07:09")), "dd/mm/yyyy", "05/03/2024"},
        {Value::text(QStringLiteral("2024-03-05 14:07:09")), "", "2024-03-05 14:07:09"},
        {Value::text(QStringLiteral("lote 7")), "dd/mm/yyyy", "lote 7"},
        {Value::boolean(true), "", "True"},
        {Value::boolean(true), "Sim;Não", "Sim"},
        {Value::boolean(false), "Sim;Não", "Não"},
        {Value::boolean(false), "Sim", ""},
        {Value::blob(QByteArray("\x01\x02", 2)), "", ""},
    };
    for (const Case& c : cases) {
        expectFormats(c);
    }
}

TEST(DisplayFormatDate, DelphiLetters) {
    const Value afternoon = at(2024, 3, 5, 14, 7, 9, 45);
    const Value morning = at(2024, 12, 31, 9, 5, 0);
    const Value justAfterMidnight = at(2024, 1, 2, 0, 30, 0);
    const Case cases[] = {
        {afternoon, "dd/mm/yyyy", "05/03/2024"},
        {afternoon, "dd/mm/yyyy hh:nn:ss", "05/03/2024 14:07:09"},
        {afternoon, "hh:nn:ss", "14:07:09"},
        {afternoon, "hh:mm", "14:07"},
        {afternoon, "dd/mm/yyyy hh:mm", "05/03/2024 14:07"},
        {afternoon, "mm/yyyy", "03/2024"},
        {afternoon, "d/m/yy", "5/3/24"},
        {afternoon, "h:n:s", "14:7:9"},
        {afternoon, "hh:nn:ss.zzz", "14:07:09.045"},
        {afternoon, "yyyy-mm-dd'T'hh:nn", "2024-03-05T14:07"},
        {afternoon, "dd \"de\" mmmm \"de\" yyyy", "05 de março de 2024"},
        {afternoon, "dddd", "terça-feira"},
        {afternoon, "h:nn am/pm", "2:07 pm"},
        {afternoon, "h a/p", "2 p"},
        {morning, "hh:nn AM/PM", "09:05 AM"},
        {justAfterMidnight, "hh:nn am/pm", "12:30 am"},
        {justAfterMidnight, "hh:nn", "00:30"},
        {afternoon, "t", "14:07"},
        {afternoon, "tt", "14:07:09"},
        {afternoon, "ddddd", "05/03/2024"},
        // Without a format: short date, and the long time unless it is midnight.
        {afternoon, "", "05/03/2024 14:07:09"},
        {at(2024, 3, 5), "", "05/03/2024"},
        {Value::date(QDate(2024, 3, 5)), "", "05/03/2024"},
        {at(2024, 3, 5), "c", "05/03/2024"},
    };
    for (const Case& c : cases) {
        expectFormats(c);
    }
}

TEST(DisplayFormatDate, ShortDateAndLongTimeComeFromTheSettings) {
    const FormatSettings settings{QStringLiteral("yyyy-mm-dd"), QStringLiteral("hh'h'nn")};
    const Value afternoon = at(2024, 3, 5, 14, 7, 9);
    const Case cases[] = {
        {afternoon, "", "2024-03-05 14h07"},
        {at(2024, 3, 5), "", "2024-03-05"},
        {afternoon, "ddddd", "2024-03-05"},
        {afternoon, "tt", "14h07"},
        {afternoon, "\"em \"c", "em 2024-03-05 14h07"},
    };
    for (const Case& c : cases) {
        expectFormats(c, settings);
    }
}

TEST(DisplayFormatDate, SettingsThatNameThemselvesDoNotRecurseForEver) {
    const FormatSettings settings{QStringLiteral("c"), QStringLiteral("tt")};
    EXPECT_TRUE(formatValue(at(2024, 3, 5, 14, 7, 9), QString(), settings).trimmed().isEmpty());
}

TEST(DisplayFormatBlankWhenZero, BlanksOnlyAnExactNumericZero) {
    const struct {
        Value value;
        const char* format;
        bool blankWhenZero;
        const char* expected;
    } cases[] = {
        {number(0), "#,0.00", true, ""},
        {Value::int32(0), "", true, ""},
        {Value::decimal(QStringLiteral("0.000")), "0", true, ""},
        {Value::currencyScaled(0), "0;-0;\"zero\"", true, ""},
        {number(0.001), "0.00", true, "0,00"},
        {Value::int32(5), "0", true, "5"},
        {Value::text(QStringLiteral("0")), "", true, "0"},
        {Value::boolean(false), "sim;não", true, "não"},
        {number(0), "#,0.00", false, "0,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("value ") + c.value.toString().toStdString() + ", format \"" +
                     c.format + "\"");
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.format), c.blankWhenZero).toStdString(),
                  std::string(c.expected));
    }
}

// The separators follow the default locale, whatever it is.
class DisplayFormatInEnglish : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

TEST_F(DisplayFormatInEnglish, UsesTheLocaleSeparators) {
    const Case cases[] = {
        {number(1234.5), "#,##0.00", "1,234.50"},
        {number(-1234.4), "#,0;-#,0", "-1,234"},
        {number(1234.5), "", "1234.5"},
        {at(2024, 3, 5, 14, 7, 9), "dd/mm/yyyy hh:nn", "05/03/2024 14:07"},
        {at(2024, 3, 5), "dd mmmm yyyy", "05 March 2024"},
    };
    for (const Case& c : cases) {
        expectFormats(c);
    }
}

} // namespace
