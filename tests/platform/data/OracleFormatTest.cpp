#include "platform/data/OracleFormat.h"

#include "QtPrinters.h"
#include "platform/data/DatabaseError.h"

#include <QDate>
#include <QTime>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {

using platform::data::DatabaseError;
namespace oracle = platform::data::oracle;

QString errorFrom(const std::function<void()>& call) {
    try {
        call();
    } catch (const DatabaseError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------------------------
// TO_CHAR(date, fmt)

TEST(OracleFormatDateTime, FormatsEachElement) {
    const QDateTime afternoon = at(2024, 3, 5, 14, 7, 9);
    const QDateTime midnight = at(2024, 12, 31, 0, 5, 0);
    const QDateTime earlyYear = at(987, 7, 4, 9, 0, 0);
    const struct {
        QDateTime value;
        const char* format;
        const char* expected;
    } cases[] = {
        {afternoon, "YYYY-MM-DD HH24:MI:SS", "2024-03-05 14:07:09"},
        {afternoon, "yyyymmddhh24miss", "20240305140709"},
        {afternoon, "DD/MM/YY", "05/03/24"},
        {afternoon, "DD.MM;YYYY,HH24", "05.03;2024,14"},
        {afternoon, "HH:MI AM", "02:07 PM"},
        {afternoon, "HH12:MI PM", "02:07 PM"},
        {afternoon, "hh:mi am", "02:07 pm"},
        {midnight, "HH:MI AM", "12:05 AM"},
        {midnight, "HH24:MI", "00:05"},
        // Letter case of MON / MONTH follows the first two letters of the element.
        {afternoon, "DD-MON-YYYY", "05-MAR-2024"},
        {afternoon, "DD-Mon-YYYY", "05-Mar-2024"},
        {afternoon, "dd-mon-yyyy", "05-mar-2024"},
        {afternoon, "MONTH", "MARCH    "},
        {afternoon, "Month YYYY", "March     2024"},
        {midnight, "MONTH", "DECEMBER "},
        // FM drops padding and leading zeros for the elements after it; a second FM restores.
        {afternoon, "FMDD/MM/YYYY", "5/3/2024"},
        {afternoon, "FMDD/FMMM", "5/03"},
        {afternoon, "fmMonth YYYY", "March 2024"},
        {midnight, "FMHH24:MI", "0:5"},
        {earlyYear, "YYYY", "0987"},
        {earlyYear, "FMYYYY", "987"},
        {earlyYear, "YY", "87"},
        {afternoon, "\"Dia\" DD", "Dia 05"},
        {afternoon, "YYYY\"MM\"", "2024MM"},
        {afternoon, "\"\"DD", "05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(oracle::formatDateTime(c.value, QString::fromUtf8(c.format)),
                  QString::fromUtf8(c.expected));
    }
}

TEST(OracleFormatDateTime, NullInNullOut) {
    EXPECT_TRUE(oracle::formatDateTime(QDateTime(), QStringLiteral("YYYY")).isNull());
    EXPECT_TRUE(oracle::formatDateTime(at(2024, 1, 1), QString()).isNull());
}

TEST(OracleFormatDateTime, RejectsUnknownElements) {
    for (const char* format : {"YYYY-Q", "DY", "YYY", "MMM", "HH25", "DD%MM", "\"open"}) {
        SCOPED_TRACE(format);
        const QString error =
            errorFrom([&] { oracle::formatDateTime(at(2024, 1, 1), QString::fromUtf8(format)); });
        EXPECT_EQ(error, QStringLiteral("ORA-01821: date format not recognized"));
    }
}

// ---------------------------------------------------------------------------------------------
// TO_DATE(text, fmt)

TEST(OracleParseDateTime, ReadsMatchingText) {
    const struct {
        const char* text;
        const char* format;
        QDateTime expected;
    } cases[] = {
        {"2024-03-05 14:07:09", "YYYY-MM-DD HH24:MI:SS", at(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05 14:07", "yyyy-mm-dd hh24:mi", at(2024, 3, 5, 14, 7)},
        {"20240305140709", "YYYYMMDDHH24MISS", at(2024, 3, 5, 14, 7, 9)},
        {"5/3/2024", "DD/MM/YYYY", at(2024, 3, 5)},
        {"2024-02-29", "YYYY-MM-DD", at(2024, 2, 29)},
        {"05-mar-2024", "DD-MON-YYYY", at(2024, 3, 5)},
        {"05-March-2024", "DD-MONTH-YYYY", at(2024, 3, 5)},
        {"05-MARCH-2024", "DD-MON-YYYY", at(2024, 3, 5)},
        {"02:07 PM 05/03/2024", "HH:MI AM DD/MM/YYYY", at(2024, 3, 5, 14, 7)},
        {"12:30 am 05/03/2024", "HH12:MI PM DD/MM/YYYY", at(2024, 3, 5, 0, 30)},
        {"12:30 PM 05/03/2024", "HH:MI AM DD/MM/YYYY", at(2024, 3, 5, 12, 30)},
        {"12:30 05/03/2024", "HH:MI DD/MM/YYYY", at(2024, 3, 5, 0, 30)},
        {"Dia 05/03/2024", "\"Dia\" DD/MM/YYYY", at(2024, 3, 5)},
        {"5/3/2024", "FMDD/MM/YYYY", at(2024, 3, 5)},
        // A date without its time: the time elements left over read as midnight.
        {"2024-03-05", "YYYY-MM-DD HH24:MI:SS", at(2024, 3, 5)},
        {"2024-03-05 14", "YYYY-MM-DD HH24:MI:SS", at(2024, 3, 5, 14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.format);
        EXPECT_EQ(oracle::parseDateTime(QString::fromUtf8(c.text), QString::fromUtf8(c.format)),
                  c.expected);
    }
}

TEST(OracleParseDateTime, RejectsTextThatDoesNotMatch) {
    const struct {
        const char* text;
        const char* format;
        const char* code;
    } cases[] = {
        {"2024/03/05", "YYYY-MM-DD", "ORA-01861"},  {"2024-03-05x", "YYYY-MM-DD\"h\"", "ORA-01861"},
        {"Day 05", "\"Dia\" DD", "ORA-01861"},      {"2024-a3-05", "YYYY-MM-DD", "ORA-01858"},
        {"2024-03-xx", "YYYY-MM-DD", "ORA-01858"},  {"2024-13-05", "YYYY-MM-DD", "ORA-01843"},
        {"2024-00-05", "YYYY-MM-DD", "ORA-01843"},  {"05-XYZ-2024", "DD-MON-YYYY", "ORA-01843"},
        {"2024-03-32", "YYYY-MM-DD", "ORA-01847"},  {"2024-03-00", "YYYY-MM-DD", "ORA-01847"},
        {"2023-02-29", "YYYY-MM-DD", "ORA-01839"},  {"2024-04-31", "YYYY-MM-DD", "ORA-01839"},
        {"0000-01-01", "YYYY-MM-DD", "ORA-01841"},  {"2024-03-05x", "YYYY-MM-DD", "ORA-01830"},
        {"2024-03-055", "YYYY-MM-DD", "ORA-01830"}, {"2024-03-05 10:00", "YYYY-MM-DD", "ORA-01830"},
        {"2024-03", "YYYY-MM-DD", "ORA-01840"},     {"2024-03-", "YYYY-MM-DD HH24:MI", "ORA-01840"},
        {"24:00", "HH24:MI", "ORA-01850"},          {"13:00", "HH:MI", "ORA-01849"},
        {"00:00", "HH12:MI", "ORA-01849"},          {"10:60", "HH24:MI", "ORA-01851"},
        {"10:00:60", "HH24:MI:SS", "ORA-01852"},    {"10:00 XM", "HH:MI AM", "ORA-01855"},
        {"10:00 PM", "HH24:MI AM", "ORA-01818"},    {"05 05", "DD DD", "ORA-01810"},
        {"2024 24", "YYYY YY", "ORA-01810"},        {"03 MAR", "MM MON", "ORA-01810"},
        {"2024-03-05", "YYYY-MM-DQ", "ORA-01821"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.format);
        const QString error = errorFrom(
            [&] { oracle::parseDateTime(QString::fromUtf8(c.text), QString::fromUtf8(c.format)); });
        EXPECT_TRUE(error.startsWith(QLatin1String(c.code))) << error.toStdString();
    }
}

TEST(OracleParseDateTime, ErrorsCarryOraclesMessages) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"2024/03/05", "ORA-01861: literal does not match format string"},
        {"2024-13-05", "ORA-01843: not a valid month"},
        {"2024-03-32", "ORA-01847: day of month must be between 1 and last day of month"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(errorFrom([&] {
                      oracle::parseDateTime(QString::fromUtf8(c.text),
                                            QStringLiteral("YYYY-MM-DD"));
                  }),
                  QString::fromUtf8(c.message));
    }
}

TEST(OracleParseDateTime, MissingDateIsFirstOfCurrentMonth) {
    const QDate before = QDate::currentDate();
    const QDateTime parsed =
        oracle::parseDateTime(QStringLiteral("14:30"), QStringLiteral("HH24:MI"));
    const QDate after = QDate::currentDate();
    const QDate firstBefore(before.year(), before.month(), 1);
    const QDate firstAfter(after.year(), after.month(), 1);
    EXPECT_TRUE(parsed.date() == firstBefore || parsed.date() == firstAfter)
        << parsed.toString().toStdString();
    EXPECT_EQ(parsed.time(), QTime(14, 30));
}

TEST(OracleParseDateTime, TwoDigitYearTakesCurrentCentury) {
    const int century = QDate::currentDate().year() / 100 * 100;
    const QDateTime parsed =
        oracle::parseDateTime(QStringLiteral("05/03/07"), QStringLiteral("DD/MM/YY"));
    EXPECT_EQ(parsed, at(century + 7, 3, 5));
}

TEST(OracleParseDateTime, EmptyTextIsNull) {
    EXPECT_FALSE(oracle::parseDateTime(QString(), QStringLiteral("YYYY")).isValid());
    EXPECT_FALSE(oracle::parseDateTime(QStringLiteral("2024"), QString()).isValid());
}

TEST(OracleParseDateTime, ReadsBackWhatItFormats) {
    const QDateTime values[] = {
        at(2024, 3, 5, 14, 7, 9),  at(1999, 12, 31, 23, 59, 59), at(2000, 1, 1),
        at(2024, 2, 29, 12, 0, 0), at(987, 7, 4, 1, 2, 3),
    };
    const char* formats[] = {
        "YYYY-MM-DD HH24:MI:SS", "DD/MM/YYYY HH:MI:SS AM",        "FMDD-Mon-YYYY HH24:MI:SS",
        "yyyymmddhh24miss",      "FMDD MONTH YYYY HH12.MI.SS PM",
    };
    for (const char* format : formats) {
        for (const QDateTime& value : values) {
            const QString text = oracle::formatDateTime(value, QString::fromUtf8(format));
            SCOPED_TRACE(std::string(format) + " -> " + text.toStdString());
            EXPECT_EQ(oracle::parseDateTime(text, QString::fromUtf8(format)), value);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TO_CHAR(number, fmt)

TEST(OracleFormatNumber, FollowsTheFormatModel) {
    const struct {
        double value;
        const char* format;
        const char* expected;
    } cases[] = {
        // Without FM a blank (or '-') stands left of the first printed character.
        {7, "0000", " 0007"},
        {-7, "0000", "-0007"},
        {7, "9999", "    7"},
        {-7, "9999", "   -7"},
        {5, "9099", "  005"},
        {0, "9999", "    0"},
        {0.4, "999", "   0"},
        {0, "99.99", "   .00"},
        {0.1, "99.99", "   .10"},
        {-0.2, "99.99", "  -.20"},
        {0, "90.99", "  0.00"},
        {-0.2, "90.99", " -0.20"},
        {123.456, "999.999", " 123.456"},
        {-123.456, "999.999", "-123.456"},
        {1, "999.99", "   1.00"},
        {0.125, ".99", " .13"},
        // Group separators print only once a digit is to their left.
        {1234.5, "9,999.99", " 1,234.50"},
        {12, "9,999", "    12"},
        {12, "0,000", " 0,012"},
        {-1234.5, "9G999D99", "-1,234.50"},
        {1234567, "9,999,999", " 1,234,567"},
        // FM: no padding; fraction zeros under 9 go, as many as the model has 0s stay.
        {5, "fm90.90", "5.00"},
        {12.35, "fm90.90", "12.35"},
        {0.5, "fm90.90", "0.50"},
        {12.3, "fm90.90", "12.30"},
        {12.3, "fm90.99", "12.3"},
        {1, "FM999.99", "1."},
        {1, "FM999.00", "1.00"},
        {123.456, "FM999.009", "123.456"},
        {123.45, "FM999.009", "123.45"},
        {123, "FM999.009", "123.00"},
        {0.5, "fm99.99", ".5"},
        {0, "FM99.99", "0."},
        {-5, "FM990", "-5"},
        {1234.5, "fm9g999d00", "1,234.50"},
        {12, "FM9,999", "12"},
        // Decimal rounding, half away from zero, with carries into the integer part.
        {2.675, "fm90.90", "2.68"},
        {1.005, "9.99", " 1.01"},
        {-1.005, "9.99", "-1.01"},
        {9.995, "90.99", " 10.00"},
        {2.5, "9", " 3"},
        {-2.5, "9", "-3"},
        {-0.001, "90.99", " -0.00"},
        // Too many integer digits: '#' for the whole width plus the sign.
        {12345, "0000", "#####"},
        {123.45, "fm90.90", "######"},
        {99.995, "90.99", "######"},
        {1.5, ".99", "####"},
        {-1000, "999", "####"},
        {kNan, "9999", "#####"},
        {kInf, "9,999", "######"},
        {-kInf, "9999", "#####"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " / " + c.format);
        EXPECT_EQ(oracle::formatNumber(c.value, QString::fromUtf8(c.format)),
                  QString::fromUtf8(c.expected));
    }
}

TEST(OracleFormatNumber, RejectsInvalidModels) {
    for (const char* format : {"9.9.9", "9D9.9", ",999", "99.9,9", "G999", "99,999D99", "9G999.99",
                               "$999", "99S", "99MI", "9FM9", "FM", ".", "abc"}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(errorFrom([&] { oracle::formatNumber(1, QString::fromUtf8(format)); }),
                  QStringLiteral("ORA-01481: invalid number format model"));
    }
}

TEST(OracleFormatNumber, EmptyFormatIsNull) {
    EXPECT_TRUE(oracle::formatNumber(1, QString()).isNull());
}

// ---------------------------------------------------------------------------------------------
// TO_CHAR(number) and TO_NUMBER(text)

TEST(OracleNumberToText, GivesOraclesDefaultText) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.5, ".5"},
        {-0.5, "-.5"},
        {100, "100"},
        {-42, "-42"},
        {123.456, "123.456"},
        {0.1 + 0.2, ".3"},
        {1.0 / 3, ".333333333333333"},
        {2.0 / 3, ".666666666666667"},
        {0.00001, ".00001"},
        {-0.0025, "-.0025"},
        {1e20, "100000000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {1e100, "1E+100"},
        {-1.5e-70, "-1.5E-70"},
        {kNan, "Nan"},
        {kInf, "Inf"},
        {-kInf, "-Inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(oracle::numberToText(c.value), QString::fromUtf8(c.expected));
    }
}

TEST(OracleTextToNumber, ReadsPlainNumbers) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"5", 5},      {" -12.5 ", -12.5}, {"+.5", 0.5},  {"5.", 5}, {"-.25", -0.25}, {"007", 7},
        {"1e3", 1000}, {"1.5E-2", 0.015},  {"2E+2", 200}, {"-0", 0}, {"1e-400", 0},   {"0.1", 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> value = oracle::textToNumber(QString::fromUtf8(c.text));
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.expected);
    }
}

TEST(OracleTextToNumber, RefusesAnythingElse) {
    for (const char* text :
         {"",   "   ", ".",    "-",    "+-1", "--1", "1,000", "12a", "1e",    "1e+",
          "e5", "1 2", "1..2", "0x10", "inf", "nan", "\t5",   "5\n", "1e400", "- 5"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(oracle::textToNumber(QString::fromUtf8(text)).has_value());
    }
}

// ---------------------------------------------------------------------------------------------
// ROUND(n, d) and TRUNC(n, d)

TEST(OracleRoundNumber, RoundsTheDecimalValue) {
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.675, 2, 2.68},
        {1.005, 2, 1.01},
        {-1.005, 2, -1.01},
        {-2.5, 0, -3},
        {2.5, 0, 3},
        {0.5, 0, 1},
        {1234.5678, 2, 1234.57},
        {1234.5678, -2, 1200},
        {55, -2, 100},
        {5, -1, 10},
        {4.9, -1, 0},
        {123, -5, 0},
        {999.5, 0, 1000},
        {0.285, 2, 0.29},
        {1e300, 5, 1e300},
        {1.23456789012345e-10, 12, 1.23e-10},
        {7, 1000, 7},
        {7, -1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " , " + std::to_string(c.decimals));
        EXPECT_EQ(oracle::roundNumber(c.value, c.decimals), c.expected);
    }
}

TEST(OracleTruncateNumber, CutsTheDecimalValue) {
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {-2.7, 0, -2},   {2.7, 0, 2},    {1.999, 2, 1.99},      {2.675, 2, 2.67},
        {0.29, 2, 0.29}, {4.35, 1, 4.3}, {1234.5678, -2, 1200}, {-1234.5678, -2, -1200},
        {99, -2, 0},     {7, 1000, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " , " + std::to_string(c.decimals));
        EXPECT_EQ(oracle::truncateNumber(c.value, c.decimals), c.expected);
    }
}

TEST(OracleRoundNumber, ZeroResultHasNoSignAndSpecialValuesPass) {
    EXPECT_FALSE(std::signbit(oracle::roundNumber(-0.4, 0)));
    EXPECT_FALSE(std::signbit(oracle::truncateNumber(-0.5, 0)));
    EXPECT_TRUE(std::isnan(oracle::roundNumber(kNan, 2)));
    EXPECT_EQ(oracle::truncateNumber(-kInf, 2), -kInf);
}

} // namespace
