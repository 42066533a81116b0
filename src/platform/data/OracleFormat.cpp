#include "OracleFormat.h"

#include "platform/data/DatabaseError.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform::data::oracle {

namespace {

[[noreturn]] void fail(const char* message) {
    throw DatabaseError(QString::fromLatin1(message));
}

// ---------------------------------------------------------------------------------------------
// Decimal digits. Oracle's NUMBER is decimal; a double is not, so 2.675 is really 2.67499...
// Working on the value's 15 significant digits gives back the number the user typed.

// |value| = digits × 10^exponent; digits has no leading or trailing zeros, empty for zero.
struct Decimal {
    bool negative = false;
    QString digits;
    int exponent = 0;
};

void normalize(Decimal& d) {
    while (!d.digits.isEmpty() && d.digits.back() == QLatin1Char('0')) {
        d.digits.chop(1);
        ++d.exponent;
    }
    while (!d.digits.isEmpty() && d.digits.front() == QLatin1Char('0'))
        d.digits.remove(0, 1);
    if (d.digits.isEmpty())
        d.exponent = 0;
}

Decimal toDecimal(double value) {
    Decimal d;
    if (value == 0)
        return d;
    // "d.dddddddddddddde+XX": always in the C locale, 15 significant digits.
    const QString text = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    d.negative = value < 0;
    d.digits = text.left(e).remove(QLatin1Char('.'));
    d.exponent = text.mid(e + 1).toInt() - 14;
    normalize(d);
    return d;
}

double toDouble(const Decimal& d) {
    if (d.digits.isEmpty())
        return 0.0;
    const double magnitude = QStringLiteral("%1e%2").arg(d.digits).arg(d.exponent).toDouble();
    return d.negative ? -magnitude : magnitude;
}

// "199" -> "200", "" -> "1".
QString incremented(QString digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

// Keeps `decimals` places (negative: rounds left of the point). Rounding is half away from
// zero; the sign is kept even when nothing is left, as Oracle prints -0.001 as "-0.00".
Decimal rounded(Decimal d, int decimals, bool truncate) {
    // Beyond ±400 places nothing of a double changes any more; the clamp keeps sums in range.
    decimals = std::clamp(decimals, -400, 400);
    if (d.digits.isEmpty() || d.exponent >= -decimals)
        return d;
    const qsizetype keep = d.digits.size() - (-decimals - d.exponent);
    const QChar firstDropped = keep >= 0 ? d.digits[keep] : QLatin1Char('0');
    QString kept = keep > 0 ? d.digits.left(keep) : QString();
    if (!truncate && firstDropped >= QLatin1Char('5'))
        kept = incremented(kept);
    d.digits = kept;
    d.exponent = -decimals;
    normalize(d);
    return d;
}

// Digits left of the point, empty for a zero integer part.
QString integerDigits(const Decimal& d) {
    if (d.exponent >= 0)
        return d.digits + QString(d.exponent, QLatin1Char('0'));
    const qsizetype length = d.digits.size() + d.exponent;
    return length > 0 ? d.digits.left(length) : QString();
}

// Digits right of the point, padded with zeros to `places` (which must hold them all).
QString fractionDigits(const Decimal& d, int places) {
    if (d.exponent >= 0)
        return QString(places, QLatin1Char('0'));
    const qsizetype length = -d.exponent;
    const QString fraction = d.digits.size() >= length
                                 ? d.digits.right(length)
                                 : QString(length - d.digits.size(), QLatin1Char('0')) + d.digits;
    return fraction.leftJustified(places, QLatin1Char('0'));
}

// ---------------------------------------------------------------------------------------------
// Number format models.

struct NumberModel {
    bool fillMode = false;
    QString integerSlots; // '9', '0' and ',' left of the decimal point
    int fractionDigits = 0;
    QString fractionSlots; // '9' and '0' right of the point: FM trims zeros only under a '9'
    bool hasPoint = false;
    qsizetype width = 0; // characters of the model without FM
};

[[noreturn]] void invalidNumberModel() {
    fail("ORA-01481: invalid number format model");
}

NumberModel parseNumberModel(const QString& format) {
    NumberModel model;
    QString body = format;
    if (body.startsWith(QLatin1String("FM"), Qt::CaseInsensitive)) {
        model.fillMode = true;
        body = body.mid(2);
    }
    bool literalSeparators = false;
    bool sessionSeparators = false;
    bool anyDigit = false;
    for (const QChar c : body) {
        const char ch = c.toUpper().toLatin1();
        if (ch == '9' || ch == '0') {
            anyDigit = true;
            if (!model.hasPoint) {
                model.integerSlots += QLatin1Char(ch);
            } else {
                ++model.fractionDigits;
                model.fractionSlots += QLatin1Char(ch);
            }
        } else if (ch == '.' || ch == 'D') {
            if (model.hasPoint)
                invalidNumberModel();
            model.hasPoint = true;
            (ch == 'D' ? sessionSeparators : literalSeparators) = true;
        } else if (ch == ',' || ch == 'G') {
            // A group separator can neither begin the model nor follow the decimal point.
            if (model.hasPoint || model.integerSlots.isEmpty())
                invalidNumberModel();
            model.integerSlots += QLatin1Char(',');
            (ch == 'G' ? sessionSeparators : literalSeparators) = true;
        } else {
            invalidNumberModel();
        }
    }
    if (!anyDigit || (literalSeparators && sessionSeparators))
        invalidNumberModel();
    model.width = body.size();
    return model;
}

struct IntegerLayout {
    qsizetype blanks = 0; // leading positions left blank
    QString text;         // what follows them
};

// Places the integer digits right-aligned in the slots. Slots left of the digits print '0'
// from the first 0 in the model on and are blank before it; a ',' prints only once a digit
// stands to its left.
IntegerLayout layoutInteger(const QString& pattern, const QString& digits) {
    IntegerLayout layout;
    const qsizetype firstZero = pattern.indexOf(QLatin1Char('0'));
    qsizetype remaining = pattern.size() - pattern.count(QLatin1Char(','));
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const bool started = !layout.text.isEmpty();
        if (pattern[i] == QLatin1Char(',')) {
            if (started)
                layout.text += QLatin1Char(',');
            else
                ++layout.blanks;
            continue;
        }
        const qsizetype fromRight = remaining--;
        if (fromRight <= digits.size())
            layout.text += digits[digits.size() - fromRight];
        else if (firstZero >= 0 && i >= firstZero)
            layout.text += QLatin1Char('0');
        else
            ++layout.blanks;
    }
    return layout;
}

// ---------------------------------------------------------------------------------------------
// Datetime format models.

enum class DateElement {
    Literal,
    FillMode,
    Year4,
    Year2,
    Month,
    MonthAbbrev,
    MonthName,
    Day,
    Hour24,
    Hour12,
    Minute,
    Second,
    Meridian,
};

struct DateToken {
    DateElement element;
    QString text; // the literal, or the element as written (its letter case picks the output's)
};

struct DateElementName {
    const char* name;
    DateElement element;
};

// Longer names first, so HH24 is not read as HH followed by "24".
constexpr std::array<DateElementName, 14> kDateElements{{
    {"YYYY", DateElement::Year4},
    {"YY", DateElement::Year2},
    {"MONTH", DateElement::MonthName},
    {"MON", DateElement::MonthAbbrev},
    {"MM", DateElement::Month},
    {"MI", DateElement::Minute},
    {"DD", DateElement::Day},
    {"HH24", DateElement::Hour24},
    {"HH12", DateElement::Hour12},
    {"HH", DateElement::Hour12},
    {"SS", DateElement::Second},
    {"AM", DateElement::Meridian},
    {"PM", DateElement::Meridian},
    {"FM", DateElement::FillMode},
}};

constexpr std::array<const char*, 12> kMonthNames{
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER",
};

// Oracle pads MONTH to its longest name, SEPTEMBER.
constexpr int kMonthNameWidth = 9;

[[noreturn]] void unknownDateFormat() {
    fail("ORA-01821: date format not recognized");
}

std::vector<DateToken> tokenizeDateFormat(const QString& format) {
    std::vector<DateToken> tokens;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                unknownDateFormat();
            tokens.push_back({DateElement::Literal, format.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        if (QStringLiteral("/-,.;: ").contains(c)) {
            tokens.push_back({DateElement::Literal, QString(c)});
            ++i;
            continue;
        }
        const auto match = std::find_if(kDateElements.begin(), kDateElements.end(), [&](auto e) {
            const QLatin1String name(e.name);
            return format.mid(i, name.size()).compare(name, Qt::CaseInsensitive) == 0;
        });
        if (match == kDateElements.end())
            unknownDateFormat();
        const qsizetype length = qstrlen(match->name);
        tokens.push_back({match->element, format.mid(i, length)});
        i += length;
    }
    return tokens;
}

// "mon" gives "jan", "Mon" gives "Jan", "MON" gives "JAN".
QString inCaseOf(const QString& upperWord, const QString& pattern) {
    if (pattern[0].isLower())
        return upperWord.toLower();
    if (pattern.size() > 1 && pattern[1].isLower())
        return upperWord.left(1) + upperWord.mid(1).toLower();
    return upperWord;
}

QString padded(int value, int width, bool fillMode) {
    const QString digits = QString::number(std::abs(value));
    return fillMode ? digits : digits.rightJustified(width, QLatin1Char('0'));
}

QString formatDateElement(const QDateTime& value, const DateToken& token, bool fillMode) {
    const QDate date = value.date();
    const QTime time = value.time();
    const QString monthName = QLatin1String(kMonthNames[date.month() - 1]);
    switch (token.element) {
    case DateElement::Literal:
        return token.text;
    case DateElement::FillMode:
        return {};
    case DateElement::Year4:
        return padded(date.year(), 4, fillMode);
    case DateElement::Year2:
        return padded(date.year() % 100, 2, fillMode);
    case DateElement::Month:
        return padded(date.month(), 2, fillMode);
    case DateElement::MonthAbbrev:
        return inCaseOf(monthName.left(3), token.text);
    case DateElement::MonthName:
        return inCaseOf(fillMode ? monthName : monthName.leftJustified(kMonthNameWidth),
                        token.text);
    case DateElement::Day:
        return padded(date.day(), 2, fillMode);
    case DateElement::Hour24:
        return padded(time.hour(), 2, fillMode);
    case DateElement::Hour12:
        return padded(time.hour() % 12 == 0 ? 12 : time.hour() % 12, 2, fillMode);
    case DateElement::Minute:
        return padded(time.minute(), 2, fillMode);
    case DateElement::Second:
        return padded(time.second(), 2, fillMode);
    case DateElement::Meridian:
        return inCaseOf(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), token.text);
    }
    return {};
}

bool isDatePart(DateElement element) {
    switch (element) {
    case DateElement::Year4:
    case DateElement::Year2:
    case DateElement::Month:
    case DateElement::MonthAbbrev:
    case DateElement::MonthName:
    case DateElement::Day:
        return true;
    default:
        return false;
    }
}

// Which field an element sets, to reject a model that sets one twice.
int fieldOf(DateElement element) {
    switch (element) {
    case DateElement::Year4:
    case DateElement::Year2:
        return 0;
    case DateElement::Month:
    case DateElement::MonthAbbrev:
    case DateElement::MonthName:
        return 1;
    case DateElement::Day:
        return 2;
    case DateElement::Hour24:
    case DateElement::Hour12:
        return 3;
    case DateElement::Minute:
        return 4;
    case DateElement::Second:
        return 5;
    case DateElement::Meridian:
        return 6;
    default:
        return -1;
    }
}

void checkParseModel(const std::vector<DateToken>& tokens) {
    std::array<bool, 7> seen{};
    for (const DateToken& token : tokens) {
        const int field = fieldOf(token.element);
        if (field < 0)
            continue;
        if (seen[static_cast<std::size_t>(field)])
            fail("ORA-01810: format code appears twice");
        seen[static_cast<std::size_t>(field)] = true;
    }
    const auto has = [&](DateElement e) {
        return std::any_of(tokens.begin(), tokens.end(), [e](auto t) { return t.element == e; });
    };
    if (has(DateElement::Hour24) && has(DateElement::Meridian))
        fail("ORA-01818: 'HH24' precludes use of meridian indicator");
}

struct NumericRange {
    DateElement element;
    int maxDigits;
    int low;
    int high;
    const char* error;
};

constexpr std::array<NumericRange, 8> kNumericElements{{
    {DateElement::Year4, 4, 1, 9999,
     "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
    {DateElement::Year2, 2, 0, 99, ""},
    {DateElement::Month, 2, 1, 12, "ORA-01843: not a valid month"},
    {DateElement::Day, 2, 1, 31, "ORA-01847: day of month must be between 1 and last day of month"},
    {DateElement::Hour24, 2, 0, 23, "ORA-01850: hour must be between 0 and 23"},
    {DateElement::Hour12, 2, 1, 12, "ORA-01849: hour must be between 1 and 12"},
    {DateElement::Minute, 2, 0, 59, "ORA-01851: minutes must be between 0 and 59"},
    {DateElement::Second, 2, 0, 59, "ORA-01852: seconds must be between 0 and 59"},
}};

// What the text said; fields it did not name stay unset.
struct DateFields {
    std::optional<int> year;
    std::optional<int> shortYear;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> hour;
    bool twelveHour = false;
    bool afternoon = false;
    int minute = 0;
    int second = 0;
};

class DateTextReader {
public:
    explicit DateTextReader(const QString& text)
        : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    bool finished() const { return m_pos == m_text.size(); }

    void readLiteral(const QString& literal) {
        for (const QChar c : literal) {
            if (atEnd() || m_text[m_pos].toUpper() != c.toUpper())
                fail("ORA-01861: literal does not match format string");
            ++m_pos;
        }
    }

    int readNumber(const NumericRange& range) {
        int value = 0;
        int count = 0;
        while (count < range.maxDigits && !atEnd() && m_text[m_pos] >= QLatin1Char('0') &&
               m_text[m_pos] <= QLatin1Char('9')) {
            value = value * 10 + (m_text[m_pos++].unicode() - '0');
            ++count;
        }
        if (count == 0)
            fail("ORA-01858: a non-numeric character was found where a numeric was expected");
        if (value < range.low || value > range.high)
            fail(range.error);
        return value;
    }

    // Oracle takes the full name or the abbreviation for either element.
    int readMonth() {
        for (int m = 0; m < 12; ++m) {
            const QLatin1String name(kMonthNames[static_cast<std::size_t>(m)]);
            for (const QLatin1String candidate : {name, name.left(3)}) {
                if (m_text.mid(m_pos, candidate.size()).compare(candidate, Qt::CaseInsensitive) ==
                    0) {
                    m_pos += candidate.size();
                    return m + 1;
                }
            }
        }
        fail("ORA-01843: not a valid month");
    }

    bool readAfternoon() {
        const QString word = m_text.mid(m_pos, 2).toUpper();
        if (word != QLatin1String("AM") && word != QLatin1String("PM"))
            fail("ORA-01855: AM/A.M. or PM/P.M. required");
        m_pos += 2;
        return word == QLatin1String("PM");
    }

private:
    const QString& m_text;
    qsizetype m_pos = 0;
};

void readDateElement(DateTextReader& reader, const DateToken& token, DateFields& fields) {
    const auto range =
        std::find_if(kNumericElements.begin(), kNumericElements.end(),
                     [&](const NumericRange& r) { return r.element == token.element; });
    const auto number = [&] {
        return reader.readNumber(*range);
    };
    switch (token.element) {
    case DateElement::Literal:
        return reader.readLiteral(token.text);
    case DateElement::FillMode:
        return;
    case DateElement::Year4:
        fields.year = number();
        return;
    case DateElement::Year2:
        fields.shortYear = number();
        return;
    case DateElement::Month:
        fields.month = number();
        return;
    case DateElement::MonthAbbrev:
    case DateElement::MonthName:
        fields.month = reader.readMonth();
        return;
    case DateElement::Day:
        fields.day = number();
        return;
    case DateElement::Hour24:
    case DateElement::Hour12:
        fields.hour = number();
        fields.twelveHour = token.element == DateElement::Hour12;
        return;
    case DateElement::Minute:
        fields.minute = number();
        return;
    case DateElement::Second:
        fields.second = number();
        return;
    case DateElement::Meridian:
        fields.afternoon = reader.readAfternoon();
        return;
    }
}

QDateTime assemble(const DateFields& fields) {
    // Oracle's defaults: the first day of the current month, at midnight.
    const QDate today = QDate::currentDate();
    int year = fields.year.value_or(today.year());
    if (fields.shortYear)
        year = today.year() - today.year() % 100 + *fields.shortYear;
    const int month = fields.month.value_or(today.month());
    const int day = fields.day.value_or(1);
    if (day > QDate(year, month, 1).daysInMonth())
        fail("ORA-01839: date not valid for month specified");
    int hour = fields.hour.value_or(0);
    if (fields.twelveHour)
        hour = hour % 12 + (fields.afternoon ? 12 : 0);
    // A stored date has no time zone; a local one would read the zone's rules on every call.
    return QDateTime(QDate(year, month, day), QTime(hour, fields.minute, fields.second), Qt::UTC);
}

} // namespace

QString formatDateTime(const QDateTime& value, const QString& format) {
    if (!value.isValid() || format.isEmpty())
        return {};
    QString result;
    bool fillMode = false;
    for (const DateToken& token : tokenizeDateFormat(format)) {
        if (token.element == DateElement::FillMode)
            fillMode = !fillMode;
        result += formatDateElement(value, token, fillMode);
    }
    return result;
}

QDateTime parseDateTime(const QString& text, const QString& format) {
    if (text.isEmpty() || format.isEmpty())
        return {};
    const std::vector<DateToken> tokens = tokenizeDateFormat(format);
    checkParseModel(tokens);
    DateTextReader reader(text);
    DateFields fields;
    for (auto it = tokens.begin(); it != tokens.end(); ++it) {
        const bool needsText = it->element != DateElement::FillMode &&
                               !(it->element == DateElement::Literal && it->text.isEmpty());
        if (needsText && reader.atEnd()) {
            // A date without its time is fine; a date cut short is not.
            if (std::any_of(it, tokens.end(), [](auto t) { return isDatePart(t.element); }))
                fail("ORA-01840: input value not long enough for date format");
            break;
        }
        readDateElement(reader, *it, fields);
    }
    if (!reader.finished())
        fail("ORA-01830: date format picture ends before converting entire input string");
    return assemble(fields);
}

QString formatNumber(double value, const QString& format) {
    if (format.isEmpty())
        return {};
    const NumberModel model = parseNumberModel(format);
    const QString overflow(model.width + 1, QLatin1Char('#'));
    if (!std::isfinite(value))
        return overflow;
    const Decimal number = rounded(toDecimal(value), model.fractionDigits, false);
    QString whole = integerDigits(number);
    if (whole.size() > model.integerSlots.size() - model.integerSlots.count(QLatin1Char(',')))
        return overflow;
    // A zero integer part prints as "0" only when there is no fraction to show instead.
    if (whole.isEmpty() && model.fractionDigits == 0)
        whole = QStringLiteral("0");
    const IntegerLayout layout = layoutInteger(model.integerSlots, whole);
    QString fraction = fractionDigits(number, model.fractionDigits);
    if (model.fillMode) {
        while (!fraction.isEmpty() && fraction.endsWith(QLatin1Char('0')) &&
               model.fractionSlots.at(fraction.size() - 1) == QLatin1Char('9'))
            fraction.chop(1);
    }
    QString body = layout.text;
    if (model.hasPoint)
        body += QLatin1Char('.') + fraction;
    const QLatin1Char sign(number.negative ? '-' : ' ');
    if (!model.fillMode)
        return QString(layout.blanks, QLatin1Char(' ')) + sign + body;
    // FM never leaves a bare point: zero in "FM99.99" is "0.".
    if (!std::any_of(body.begin(), body.end(), [](QChar c) { return c.isDigit(); }))
        body.prepend(QLatin1Char('0'));
    return number.negative ? sign + body : body;
}

QString numberToText(double value) {
    if (std::isnan(value))
        return QStringLiteral("Nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    const Decimal d = toDecimal(value);
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    const QString sign = d.negative ? QStringLiteral("-") : QString();
    QString text = sign + integerDigits(d);
    if (d.exponent < 0)
        text += QLatin1Char('.') + fractionDigits(d, -d.exponent);
    // Oracle switches to scientific notation only past 64 characters.
    if (text.size() <= 64)
        return text;
    const int exponent = d.exponent + static_cast<int>(d.digits.size()) - 1;
    QString mantissa = d.digits.left(1);
    if (d.digits.size() > 1)
        mantissa += QLatin1Char('.') + d.digits.mid(1);
    return sign + mantissa + QLatin1Char('E') + QLatin1Char(exponent < 0 ? '-' : '+') +
           QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
}

std::optional<double> textToNumber(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    qsizetype i = begin;
    const auto digitRun = [&] {
        const qsizetype start = i;
        while (i < end && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
            ++i;
        return text.mid(start, i - start);
    };
    const bool negative = i < end && text[i] == QLatin1Char('-');
    if (i < end && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    const QString whole = digitRun();
    QString fraction;
    if (i < end && text[i] == QLatin1Char('.')) {
        ++i;
        fraction = digitRun();
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    QString exponent = QStringLiteral("0");
    if (i < end && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        const bool negativeExponent = i < end && text[i] == QLatin1Char('-');
        if (i < end && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
            ++i;
        exponent = digitRun();
        if (exponent.isEmpty())
            return std::nullopt;
        if (negativeExponent)
            exponent.prepend(QLatin1Char('-'));
    }
    if (i != end)
        return std::nullopt;
    // Rebuilt in one canonical form, so the conversion never hinges on what else it accepts.
    QString canonical = whole.isEmpty() ? QStringLiteral("0") : whole;
    canonical += QLatin1Char('.') + (fraction.isEmpty() ? QStringLiteral("0") : fraction) +
                 QLatin1Char('e') + exponent;
    if (negative)
        canonical.prepend(QLatin1Char('-'));
    bool ok = false;
    const double value = canonical.toDouble(&ok);
    if (!std::isfinite(value))
        return std::nullopt; // Oracle's numeric overflow
    return ok || value == 0 ? std::optional<double>(value) : std::nullopt;
}

double roundNumber(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    return toDouble(rounded(toDecimal(value), decimals, false)) + 0.0; // + 0.0: no "-0"
}

double truncateNumber(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    return toDouble(rounded(toDecimal(value), decimals, true)) + 0.0;
}

} // namespace platform::data::oracle
