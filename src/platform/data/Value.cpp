#include "Value.h"

#include "DatabaseError.h"

#include <cmath>
#include <optional>

namespace platform::data {

namespace {

// "-0012.3400" -> "-12.34"; "0.000" -> "0". Returns an empty string when not a decimal: blanks
// around it, a sign, digits, a point and digits, at least one digit in all. Read by hand, not
// with a pattern: a report turns tens of thousands of numbers into decimals.
QString normaliseDecimal(const QString& text) {
    const auto blank = [](QChar c) {
        const char16_t u = c.unicode();
        return u == u' ' || (u >= u'\t' && u <= u'\r');
    };
    const auto digit = [](QChar c) {
        return c.unicode() >= u'0' && c.unicode() <= u'9';
    };
    qsizetype at = 0;
    qsizetype end = text.size();
    while (at < end && blank(text[at])) {
        ++at;
    }
    while (end > at && blank(text[end - 1])) {
        --end;
    }
    bool negative = false;
    if (at < end && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }
    qsizetype wholeFrom = at;
    while (at < end && digit(text[at])) {
        ++at;
    }
    qsizetype wholeTo = at;
    qsizetype fractionFrom = at;
    qsizetype fractionTo = at;
    if (at < end && text[at] == u'.') {
        fractionFrom = ++at;
        while (at < end && digit(text[at])) {
            ++at;
        }
        fractionTo = at;
    }
    if (at != end || (wholeFrom == wholeTo && fractionFrom == fractionTo)) {
        return {};
    }
    while (wholeTo - wholeFrom > 1 && text[wholeFrom] == u'0') {
        ++wholeFrom;
    }
    while (fractionTo > fractionFrom && text[fractionTo - 1] == u'0') {
        --fractionTo;
    }
    QString result;
    result.reserve(wholeTo - wholeFrom + fractionTo - fractionFrom + 3);
    const bool zero =
        (wholeFrom == wholeTo || (wholeTo - wholeFrom == 1 && text[wholeFrom] == u'0')) &&
        fractionFrom == fractionTo;
    if (negative && !zero) {
        result += u'-';
    }
    if (wholeFrom == wholeTo) {
        result += u'0';
    } else {
        result += QStringView(text).sliced(wholeFrom, wholeTo - wholeFrom);
    }
    if (fractionTo > fractionFrom) {
        result += u'.';
        result += QStringView(text).sliced(fractionFrom, fractionTo - fractionFrom);
    }
    return result;
}

// A decimal in its normal form of at most 15 significant digits and 22 after the point is a
// whole number below 2^53 over a power of ten that a double holds exactly: one division gives
// the double nearest the text, the one parsing it gives. Reports read tens of thousands of keys
// and weights this way; longer decimals are parsed.
std::optional<double> shortDecimal(const QString& normal) {
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    qsizetype at = 0;
    const bool negative = !normal.isEmpty() && normal[0] == u'-';
    at += negative ? 1 : 0;
    std::int64_t whole = 0;
    int significant = 0;
    int afterPoint = -1;
    bool anyDigit = false;
    for (; at < normal.size(); ++at) {
        const char16_t c = normal[at].unicode();
        if (c == u'.' && afterPoint < 0) {
            afterPoint = 0;
            continue;
        }
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        anyDigit = true;
        significant += whole != 0 || c != u'0' ? 1 : 0;
        afterPoint += afterPoint >= 0 ? 1 : 0;
        if (significant > 15 || afterPoint > 22) {
            return std::nullopt;
        }
        whole = whole * 10 + (c - u'0');
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    const double value = static_cast<double>(whole) / kPowersOfTen[afterPoint < 0 ? 0 : afterPoint];
    return negative ? -value : value;
}

} // namespace

QString valueKindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Null:
        return QStringLiteral("null");
    case ValueKind::Empty:
        return QStringLiteral("empty");
    case ValueKind::Boolean:
        return QStringLiteral("boolean");
    case ValueKind::Int8:
        return QStringLiteral("int8");
    case ValueKind::Int16:
        return QStringLiteral("int16");
    case ValueKind::Int32:
        return QStringLiteral("int32");
    case ValueKind::Int64:
        return QStringLiteral("int64");
    case ValueKind::UInt8:
        return QStringLiteral("uint8");
    case ValueKind::UInt16:
        return QStringLiteral("uint16");
    case ValueKind::UInt32:
        return QStringLiteral("uint32");
    case ValueKind::Float32:
        return QStringLiteral("float32");
    case ValueKind::Float64:
        return QStringLiteral("float64");
    case ValueKind::Currency:
        return QStringLiteral("currency");
    case ValueKind::Decimal:
        return QStringLiteral("decimal");
    case ValueKind::DateTime:
        return QStringLiteral("datetime");
    case ValueKind::Text:
        return QStringLiteral("text");
    case ValueKind::Blob:
        return QStringLiteral("blob");
    }
    return QStringLiteral("?");
}

QString canonicalNumberText(double v) {
    if (std::isnan(v) || std::isinf(v)) {
        return QString::number(v);
    }
    if (v == 0) {
        return QStringLiteral("0");
    }
    // 15 significant digits is what a double holds exactly as decimal text.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const int decimals = std::max(0, 14 - magnitude);
    QString text = QString::number(v, 'f', std::min(decimals, 300));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    if (text == QLatin1String("-0")) {
        text = QStringLiteral("0");
    }
    return text;
}

Value Value::empty() {
    return Value(ValueKind::Empty, std::monostate{});
}
Value Value::boolean(bool v) {
    return Value(ValueKind::Boolean, v);
}
Value Value::int8(std::int8_t v) {
    return Value(ValueKind::Int8, std::int64_t{v});
}
Value Value::int16(std::int16_t v) {
    return Value(ValueKind::Int16, std::int64_t{v});
}
Value Value::int32(std::int32_t v) {
    return Value(ValueKind::Int32, std::int64_t{v});
}
Value Value::int64(std::int64_t v) {
    return Value(ValueKind::Int64, v);
}
Value Value::uint8(std::uint8_t v) {
    return Value(ValueKind::UInt8, std::int64_t{v});
}
Value Value::uint16(std::uint16_t v) {
    return Value(ValueKind::UInt16, std::int64_t{v});
}
Value Value::uint32(std::uint32_t v) {
    return Value(ValueKind::UInt32, std::int64_t{v});
}
Value Value::float32(float v) {
    return Value(ValueKind::Float32, double{v});
}
Value Value::float64(double v) {
    return Value(ValueKind::Float64, v);
}
Value Value::currencyScaled(std::int64_t tenThousandths) {
    return Value(ValueKind::Currency, tenThousandths);
}
Value Value::currency(double v) {
    return currencyScaled(static_cast<std::int64_t>(std::llround(v * 10000.0)));
}
Value Value::decimal(const QString& digits) {
    const QString normal = normaliseDecimal(digits);
    if (normal.isEmpty()) {
        throw DatabaseError(QStringLiteral("Número decimal inválido: \"%1\"").arg(digits));
    }
    return Value(ValueKind::Decimal, normal);
}
Value Value::dateTime(const QDateTime& v) {
    return v.isValid() ? dateTime(v.date(), v.time()) : Value();
}
Value Value::dateTime(const QDate& date, const QTime& time) {
    if (!date.isValid()) {
        return {};
    }
    return Value(ValueKind::DateTime, StoredDateTime{date, time.isValid() ? time : QTime(0, 0)});
}
Value Value::date(const QDate& v) {
    return dateTime(v, QTime(0, 0));
}

std::optional<Value> Value::parseStoredDateTime(QStringView text) {
    if (text.size() != 10 && text.size() != 19) {
        return std::nullopt;
    }
    auto number = [&](qsizetype from, qsizetype length, int& out) {
        out = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') {
                return false;
            }
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!number(0, 4, year) || text[4] != u'-' || !number(5, 2, month) || text[7] != u'-' ||
        !number(8, 2, day)) {
        return std::nullopt;
    }
    if (text.size() == 19 &&
        (text[10] != u' ' || !number(11, 2, hour) || text[13] != u':' || !number(14, 2, minute) ||
         text[16] != u':' || !number(17, 2, second))) {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    return dateTime(date, time);
}
Value Value::text(const QString& v) {
    return Value(ValueKind::Text, v);
}
Value Value::blob(const QByteArray& v) {
    return Value(ValueKind::Blob, v);
}

bool Value::isNumeric() const {
    switch (m_kind) {
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::UInt8:
    case ValueKind::UInt16:
    case ValueKind::UInt32:
    case ValueKind::Float32:
    case ValueKind::Float64:
    case ValueKind::Currency:
    case ValueKind::Decimal:
        return true;
    default:
        return false;
    }
}

bool Value::isIntegral() const {
    switch (m_kind) {
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::UInt8:
    case ValueKind::UInt16:
    case ValueKind::UInt32:
        return true;
    case ValueKind::Decimal:
        return !std::get<QString>(m_storage).contains(QLatin1Char('.'));
    default:
        return false;
    }
}

bool Value::toBool() const {
    switch (m_kind) {
    case ValueKind::Boolean:
        return std::get<bool>(m_storage);
    case ValueKind::Text: {
        const QString t = std::get<QString>(m_storage).trimmed().toLower();
        return t == QLatin1String("true") || t == QLatin1String("1");
    }
    default:
        return toDouble() != 0;
    }
}

std::int64_t Value::toInt64() const {
    switch (m_kind) {
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::UInt8:
    case ValueKind::UInt16:
    case ValueKind::UInt32:
        return std::get<std::int64_t>(m_storage);
    case ValueKind::Boolean:
        return std::get<bool>(m_storage) ? 1 : 0;
    case ValueKind::Decimal: {
        const QString& digits = std::get<QString>(m_storage);
        if (!digits.contains(QLatin1Char('.'))) {
            bool ok = false;
            const qlonglong whole = digits.toLongLong(&ok);
            if (ok) {
                return whole;
            }
        }
        return static_cast<std::int64_t>(std::llround(toDouble()));
    }
    default:
        return static_cast<std::int64_t>(std::llround(toDouble()));
    }
}

double Value::toDouble() const {
    switch (m_kind) {
    case ValueKind::Null:
    case ValueKind::Empty:
        return 0;
    case ValueKind::Boolean:
        return std::get<bool>(m_storage) ? 1 : 0;
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::UInt8:
    case ValueKind::UInt16:
    case ValueKind::UInt32:
        return static_cast<double>(std::get<std::int64_t>(m_storage));
    case ValueKind::Float32:
    case ValueKind::Float64:
        return std::get<double>(m_storage);
    case ValueKind::Currency:
        return static_cast<double>(std::get<std::int64_t>(m_storage)) / 10000.0;
    case ValueKind::Decimal:
        if (const std::optional<double> quick = shortDecimal(std::get<QString>(m_storage))) {
            return *quick;
        }
        [[fallthrough]];
    case ValueKind::Text: {
        bool ok = false;
        const double v = std::get<QString>(m_storage).trimmed().toDouble(&ok);
        return ok ? v : 0;
    }
    case ValueKind::DateTime:
    case ValueKind::Blob:
        return 0;
    }
    return 0;
}

QDate Value::dateValue() const {
    if (m_kind == ValueKind::DateTime) {
        return std::get<StoredDateTime>(m_storage).date;
    }
    if (m_kind == ValueKind::Text) {
        if (const auto parsed = parseStoredDateTime(std::get<QString>(m_storage))) {
            return parsed->dateValue();
        }
    }
    return {};
}

QTime Value::timeValue() const {
    if (m_kind == ValueKind::DateTime) {
        return std::get<StoredDateTime>(m_storage).time;
    }
    if (m_kind == ValueKind::Text) {
        if (const auto parsed = parseStoredDateTime(std::get<QString>(m_storage))) {
            return parsed->timeValue();
        }
    }
    return {};
}

QDateTime Value::toDateTime() const {
    const QDate date = dateValue();
    return date.isValid() ? QDateTime(date, timeValue()) : QDateTime();
}

QString Value::toString() const {
    switch (m_kind) {
    case ValueKind::Null:
    case ValueKind::Empty:
        return {};
    case ValueKind::Boolean:
        return std::get<bool>(m_storage) ? QStringLiteral("True") : QStringLiteral("False");
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::UInt8:
    case ValueKind::UInt16:
    case ValueKind::UInt32:
        return QString::number(std::get<std::int64_t>(m_storage));
    case ValueKind::Float32:
    case ValueKind::Float64:
        return canonicalNumberText(std::get<double>(m_storage));
    case ValueKind::Currency: {
        const std::int64_t scaled = std::get<std::int64_t>(m_storage);
        const bool negative = scaled < 0;
        const std::uint64_t magnitude =
            negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
        QString text = QString::number(magnitude / 10000);
        QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0'))) {
            fraction.chop(1);
        }
        if (!fraction.isEmpty()) {
            text += QLatin1Char('.') + fraction;
        }
        return negative ? QLatin1Char('-') + text : text;
    }
    case ValueKind::Decimal:
    case ValueKind::Text:
        return std::get<QString>(m_storage);
    case ValueKind::DateTime: {
        const auto& [date, time] = std::get<StoredDateTime>(m_storage);
        return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(),
                                 date.day(), time.hour(), time.minute(), time.second());
    }
    case ValueKind::Blob:
        return QString::fromLatin1(std::get<QByteArray>(m_storage).toHex());
    }
    return {};
}

QByteArray Value::toBlob() const {
    if (m_kind == ValueKind::Blob) {
        return std::get<QByteArray>(m_storage);
    }
    return toString().toUtf8();
}

std::int64_t Value::currencyTenThousandths() const {
    if (m_kind == ValueKind::Currency) {
        return std::get<std::int64_t>(m_storage);
    }
    return static_cast<std::int64_t>(std::llround(toDouble() * 10000.0));
}

bool Value::operator==(const Value& other) const {
    if (isNumeric() && other.isNumeric()) {
        if (m_kind == ValueKind::Decimal && other.m_kind == ValueKind::Decimal) {
            return m_storage == other.m_storage;
        }
        if (isIntegral() && other.isIntegral()) {
            return toInt64() == other.toInt64();
        }
        return toDouble() == other.toDouble();
    }
    if (m_kind != other.m_kind) {
        return false;
    }
    return m_storage == other.m_storage;
}

} // namespace platform::data
