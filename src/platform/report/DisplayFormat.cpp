#include "DisplayFormat.h"

#include <QList>
#include <QLocale>
#include <algorithm>
#include <optional>

namespace platform::report {

using platform::data::Value;
using platform::data::ValueKind;

namespace {

bool isQuote(QChar c) {
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The text inside the quote that opens at `from`, and in `next` the index just past it; an
// unclosed quote runs to the end.
QStringView quoted(QStringView mask, qsizetype from, qsizetype& next) {
    const qsizetype close = mask.indexOf(mask[from], from + 1);
    const qsizetype stop = close < 0 ? mask.size() : close;
    next = close < 0 ? mask.size() : close + 1;
    return mask.mid(from + 1, stop - from - 1);
}

qsizetype skipQuoted(QStringView mask, qsizetype from) {
    qsizetype next = 0;
    quoted(mask, from, next);
    return next;
}

// ------------------------------------------------------------------------------------------
// Numbers, kept as decimal digits so that rounding is exact in decimal.

struct Decimal {
    bool negative = false;
    QString whole;    // no leading zeros: empty for a value below one
    QString fraction; // as many digits as the value has

    bool isZero() const {
        auto zero = [](QChar c) {
            return c == QLatin1Char('0');
        };
        return std::all_of(whole.begin(), whole.end(), zero) &&
               std::all_of(fraction.begin(), fraction.end(), zero);
    }
};

std::optional<Decimal> parseDecimal(const QString& text) {
    Decimal d;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        d.negative = text[i] == QLatin1Char('-');
        ++i;
    }
    bool inFraction = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.') && !inFraction) {
            inFraction = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (inFraction ? d.fraction : d.whole) += c;
            anyDigit = true;
        } else {
            return std::nullopt; // nan, inf
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    while (!d.whole.isEmpty() && d.whole.front() == QLatin1Char('0')) {
        d.whole.remove(0, 1);
    }
    return d;
}

// Rounds half away from zero to exactly `decimals` fraction digits.
Decimal roundTo(Decimal d, qsizetype decimals) {
    const bool up = d.fraction.size() > decimals && d.fraction[decimals] >= QLatin1Char('5');
    d.fraction = d.fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    if (up) {
        QString digits = d.whole + d.fraction;
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits[i] == QLatin1Char('9'); --i) {
            digits[i] = QLatin1Char('0');
        }
        if (i < 0) {
            digits.prepend(QLatin1Char('1'));
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
        }
        d.whole = digits.left(digits.size() - decimals);
        d.fraction = digits.right(decimals);
    }
    while (!d.whole.isEmpty() && d.whole.front() == QLatin1Char('0')) {
        d.whole.remove(0, 1);
    }
    return d;
}

QString chopTrailingZeros(QString digits) {
    while (digits.endsWith(QLatin1Char('0'))) {
        digits.chop(1);
    }
    return digits;
}

// The form without a mask: no grouping, no exponent, trailing decimal zeros dropped.
QString generalNumber(Decimal d, const QLocale& locale) {
    d.fraction = chopTrailingZeros(d.fraction);
    QString text = d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
    if (!d.fraction.isEmpty()) {
        text += locale.decimalPoint() + d.fraction;
    }
    if (d.negative && !d.isZero()) {
        text.prepend(QLatin1Char('-'));
    }
    return text;
}

// A single float carries about 7 significant digits; its canonical text shows the binary noise
// past them (0.1f is 0.100000001490116).
Decimal toSingleSignificance(const Decimal& d) {
    constexpr qsizetype digits = 7;
    if (!d.whole.isEmpty()) {
        return roundTo(d, std::max<qsizetype>(0, digits - d.whole.size()));
    }
    qsizetype leadingZeros = 0;
    while (leadingZeros < d.fraction.size() && d.fraction[leadingZeros] == QLatin1Char('0')) {
        ++leadingZeros;
    }
    return roundTo(d, leadingZeros + digits);
}

QList<QStringView> splitSections(QStringView mask) {
    QList<QStringView> sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i < mask.size();) {
        if (isQuote(mask[i])) {
            i = skipQuoted(mask, i);
        } else if (mask[i] == QLatin1Char(';')) {
            sections.append(mask.mid(start, i - start));
            start = ++i;
        } else {
            ++i;
        }
    }
    sections.append(mask.mid(start));
    return sections;
}

QString formatSection(QStringView section, const Decimal& magnitude, bool withMinus,
                      const QLocale& locale) {
    // First pass: where the placeholders are.
    qsizetype wholePlaces = 0;
    qsizetype firstForcedWhole = -1; // a '0' forces every whole placeholder after it
    qsizetype fractionPlaces = 0;
    qsizetype lastForcedFraction = -1; // ... and every decimal placeholder before it
    bool grouping = false;
    bool pointSeen = false;
    for (qsizetype i = 0; i < section.size();) {
        const QChar c = section[i];
        if (isQuote(c)) {
            i = skipQuoted(section, i);
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            const bool forced = c == QLatin1Char('0');
            if (pointSeen) {
                if (forced) {
                    lastForcedFraction = fractionPlaces;
                }
                ++fractionPlaces;
            } else {
                if (forced && firstForcedWhole < 0) {
                    firstForcedWhole = wholePlaces;
                }
                ++wholePlaces;
            }
        } else if (c == QLatin1Char('.')) {
            pointSeen = true;
        } else if (c == QLatin1Char(',')) {
            grouping = true;
        }
        ++i;
    }
    if (firstForcedWhole < 0) {
        firstForcedWhole = wholePlaces;
    }

    const Decimal rounded = roundTo(magnitude, fractionPlaces);
    const QString& whole = rounded.whole;
    const qsizetype fractionShown =
        std::max(lastForcedFraction + 1, chopTrailingZeros(rounded.fraction).size());
    const QString groupSeparator = locale.groupSeparator();

    QString out;
    if (withMinus) {
        out += QLatin1Char('-');
    }
    // `place` counts whole digits from the right, starting at 0.
    auto putWholeDigit = [&](qsizetype place, QChar digit) {
        out += digit;
        if (grouping && place > 0 && place % 3 == 0) {
            out += groupSeparator;
        }
    };
    auto putWholeDigitsFrom = [&](qsizetype place) {
        for (qsizetype p = whole.size() - 1; p >= place; --p) {
            putWholeDigit(p, whole[whole.size() - 1 - p]);
        }
    };

    qsizetype wholeIndex = 0;
    qsizetype fractionIndex = 0;
    bool inFraction = false;
    for (qsizetype i = 0; i < section.size();) {
        const QChar c = section[i];
        if (isQuote(c)) {
            qsizetype next = 0;
            out += quoted(section, i, next);
            i = next;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (inFraction) {
                if (fractionIndex < fractionShown) {
                    out += rounded.fraction[fractionIndex];
                }
                ++fractionIndex;
            } else {
                if (wholeIndex == 0) {
                    putWholeDigitsFrom(wholePlaces); // digits the mask has no room for
                }
                const qsizetype place = wholePlaces - 1 - wholeIndex;
                if (place < whole.size()) {
                    putWholeDigit(place, whole[whole.size() - 1 - place]);
                } else if (wholeIndex >= firstForcedWhole) {
                    putWholeDigit(place, QLatin1Char('0'));
                }
                ++wholeIndex;
            }
        } else if (c == QLatin1Char('.')) {
            if (!inFraction) {
                inFraction = true;
                if (wholePlaces == 0) {
                    putWholeDigitsFrom(0);
                }
                if (fractionShown > 0) {
                    out += locale.decimalPoint();
                }
            }
        } else if (c != QLatin1Char(',')) {
            out += c;
        }
        ++i;
    }
    return out;
}

QString formatNumber(const Decimal& value, QStringView mask, const QLocale& locale) {
    const QList<QStringView> sections = splitSections(mask);
    Decimal magnitude = value;
    magnitude.negative = false;
    if (value.isZero()) {
        if (sections.size() >= 3) {
            return formatSection(sections[2], magnitude, false, locale);
        }
    } else if (value.negative) {
        if (sections.size() >= 2 && !sections[1].isEmpty()) {
            return formatSection(sections[1], magnitude, false, locale);
        }
        return formatSection(sections[0], magnitude, true, locale);
    }
    return formatSection(sections[0], magnitude, false, locale);
}

// ------------------------------------------------------------------------------------------
// Date-times, with Delphi's letters.

bool isLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool hasDateLetters(QStringView mask) {
    static const QString letters = QStringLiteral("dmyhnsDMYHNS");
    for (qsizetype i = 0; i < mask.size();) {
        if (isQuote(mask[i])) {
            i = skipQuoted(mask, i);
        } else if (letters.contains(mask[i])) {
            return true;
        } else {
            ++i;
        }
    }
    return false;
}

bool startsWithNoCase(QStringView text, qsizetype at, QLatin1StringView word) {
    return text.mid(at).startsWith(word, Qt::CaseInsensitive);
}

// An am/pm marker anywhere after an hour puts that hour on the 12-hour clock.
bool twelveHourClockAfter(QStringView mask, qsizetype from) {
    for (qsizetype i = from; i < mask.size();) {
        if (isQuote(mask[i])) {
            i = skipQuoted(mask, i);
            continue;
        }
        if (startsWithNoCase(mask, i, QLatin1StringView("am/pm")) ||
            startsWithNoCase(mask, i, QLatin1StringView("a/p")) ||
            startsWithNoCase(mask, i, QLatin1StringView("ampm"))) {
            return true;
        }
        ++i;
    }
    return false;
}

QString padded(int number, int width) {
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

class DateWriter {
public:
    DateWriter(QDate date, QTime time, const FormatSettings& settings)
        : m_date(date)
        , m_time(time)
        , m_settings(settings) {}

    QString write(QStringView mask, int depth = 0) const {
        QString out;
        QChar lastLetter;
        for (qsizetype i = 0; i < mask.size();) {
            const QChar c = mask[i];
            if (isQuote(c)) {
                qsizetype next = 0;
                out += quoted(mask, i, next);
                i = next;
                continue;
            }
            if (!isLetter(c)) {
                out += c;
                ++i;
                continue;
            }
            qsizetype count = 1;
            while (i + count < mask.size() && mask[i + count] == c) {
                ++count;
            }
            QChar letter = c.toUpper();
            if (letter == QLatin1Char('M') && lastLetter == QLatin1Char('H')) {
                letter = QLatin1Char('N');
            }
            lastLetter = letter;
            const qsizetype used = writeLetter(out, mask, i, letter, count, depth);
            i += used;
        }
        return out;
    }

private:
    // Writes the letters at `at` and tells how many characters of the mask it took.
    qsizetype writeLetter(QString& out, QStringView mask, qsizetype at, QChar letter,
                          qsizetype count, int depth) const {
        const QLocale locale;
        const bool expand = depth < 2; // short date and long time may not nest for ever
        switch (letter.unicode()) {
        case 'Y':
            out += count <= 2 ? padded(m_date.year() % 100, 2) : padded(m_date.year(), 4);
            return count;
        case 'M':
            if (count <= 2) {
                out += padded(m_date.month(), static_cast<int>(count));
            } else {
                out += locale.monthName(m_date.month(),
                                        count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            }
            return count;
        case 'D':
            if (count <= 2) {
                out += padded(m_date.day(), static_cast<int>(count));
            } else if (count <= 4) {
                out += locale.dayName(m_date.dayOfWeek(),
                                      count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            } else if (count == 5) {
                out += expand ? write(m_settings.shortDateFormat, depth + 1) : QString();
            } else {
                out += locale.toString(m_date, QLocale::LongFormat);
            }
            return count;
        case 'H': {
            int hour = m_time.hour();
            if (twelveHourClockAfter(mask, at + count)) {
                hour = hour % 12 == 0 ? 12 : hour % 12;
            }
            out += padded(hour, count >= 2 ? 2 : 1);
            return count;
        }
        case 'N':
            out += padded(m_time.minute(), count >= 2 ? 2 : 1);
            return count;
        case 'S':
            out += padded(m_time.second(), count >= 2 ? 2 : 1);
            return count;
        case 'Z':
            out += padded(m_time.msec(), count >= 3 ? 3 : 1);
            return count;
        case 'T':
            if (expand) {
                out += write(count == 1 ? QStringLiteral("hh:nn") : m_settings.longTimeFormat,
                             depth + 1);
            }
            return count;
        case 'C':
            if (expand) {
                out += write(m_settings.shortDateFormat, depth + 1);
                if (m_time != QTime(0, 0)) {
                    out += QLatin1Char(' ') + write(m_settings.longTimeFormat, depth + 1);
                }
            }
            return 1;
        case 'A': {
            const bool morning = m_time.hour() < 12;
            if (startsWithNoCase(mask, at, QLatin1StringView("am/pm"))) {
                out += mask.mid(morning ? at : at + 3, 2); // in the mask's own case
                return 5;
            }
            if (startsWithNoCase(mask, at, QLatin1StringView("a/p"))) {
                out += mask[morning ? at : at + 2];
                return 3;
            }
            if (startsWithNoCase(mask, at, QLatin1StringView("ampm"))) {
                out += morning ? locale.amText() : locale.pmText();
                return 4;
            }
            out += mask.mid(at, count);
            return count;
        }
        default:
            out += mask.mid(at, count);
            return count;
        }
    }

    QDate m_date;
    QTime m_time;
    const FormatSettings& m_settings;
};

QString formatDateTime(QDate date, QTime time, const QString& mask,
                       const FormatSettings& settings) {
    if (!date.isValid()) {
        return {};
    }
    const DateWriter writer(date, time.isValid() ? time : QTime(0, 0), settings);
    return writer.write(mask.isEmpty() ? QStringLiteral("c") : mask);
}

} // namespace

QString formatValue(const Value& value, const QString& displayFormat,
                    const FormatSettings& settings) {
    return formatValue(value, displayFormat, false, settings);
}

QString formatValue(const Value& value, const QString& displayFormat, bool blankWhenZero,
                    const FormatSettings& settings) {
    const QLocale locale;
    switch (value.kind()) {
    case ValueKind::Null:
    case ValueKind::Empty:
    case ValueKind::Blob:
        return {};
    case ValueKind::Boolean: {
        if (displayFormat.isEmpty()) {
            return value.toString();
        }
        // As a Delphi boolean field's display values: "yes;no".
        const qsizetype separator = displayFormat.indexOf(QLatin1Char(';'));
        if (value.toBool()) {
            return separator < 0 ? displayFormat : displayFormat.left(separator);
        }
        return separator < 0 ? QString() : displayFormat.mid(separator + 1);
    }
    case ValueKind::DateTime:
        return formatDateTime(value.dateValue(), value.timeValue(), displayFormat, settings);
    case ValueKind::Text:
        if (!displayFormat.isEmpty() && hasDateLetters(displayFormat)) {
            if (const QDate date = value.dateValue(); date.isValid()) {
                return formatDateTime(date, value.timeValue(), displayFormat, settings);
            }
        }
        return value.toString();
    default:
        break;
    }

    const QString canonical = value.toString();
    std::optional<Decimal> number = parseDecimal(canonical);
    if (!number) {
        return canonical;
    }
    if (blankWhenZero && number->isZero()) {
        return {};
    }
    if (displayFormat.isEmpty()) {
        if (value.kind() == ValueKind::Float32) {
            number = toSingleSignificance(*number);
        }
        return generalNumber(*number, locale);
    }
    return formatNumber(*number, displayFormat, locale);
}

} // namespace platform::report
