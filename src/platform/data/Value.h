#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

namespace platform::data {

// A variant with exactly the kinds that callers tell apart: code that writes a value into a
// key list, or binds it, chooses by kind, so an 8-bit integer and a 32-bit one are different.
enum class ValueKind {
    Null,
    Empty,
    Boolean,
    Int8,
    Int16,
    Int32,
    Int64,
    UInt8,
    UInt16,
    UInt32,
    Float32,
    Float64,
    Currency, // fixed point, four decimals
    Decimal,  // exact decimal number kept as its digits (wide whole numbers, unconstrained columns)
    DateTime,
    Text,
    Blob,
};

QString valueKindName(ValueKind kind);

// A date and time of day as the database stores it, without a time zone: reading millions of
// them must not cost a time-zone conversion each.
struct StoredDateTime {
    QDate date;
    QTime time;
    bool operator==(const StoredDateTime&) const = default;
};

class Value {
public:
    Value() = default; // null

    static Value null() { return {}; }
    static Value empty();
    static Value boolean(bool v);
    static Value int8(std::int8_t v);
    static Value int16(std::int16_t v);
    static Value int32(std::int32_t v);
    static Value int64(std::int64_t v);
    static Value uint8(std::uint8_t v);
    static Value uint16(std::uint16_t v);
    static Value uint32(std::uint32_t v);
    static Value float32(float v);
    static Value float64(double v);
    // Currency from its scaled form: 12.3456 is 123456.
    static Value currencyScaled(std::int64_t tenThousandths);
    static Value currency(double v);
    // Decimal from text such as "-123.4500"; the text is normalised. Throws on anything
    // that is not a plain decimal number.
    static Value decimal(const QString& digits);
    static Value dateTime(const QDateTime& v);
    static Value dateTime(const QDate& date, const QTime& time);
    static Value date(const QDate& v);
    // "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD" (the stored forms); nullopt for anything else.
    static std::optional<Value> parseStoredDateTime(QStringView text);
    static Value text(const QString& v);
    static Value blob(const QByteArray& v);

    ValueKind kind() const { return m_kind; }
    bool isNull() const { return m_kind == ValueKind::Null; }
    bool isNullOrEmpty() const { return m_kind == ValueKind::Null || m_kind == ValueKind::Empty; }
    bool isNumeric() const;
    bool isIntegral() const;

    // Conversions. Null converts to 0, false, the empty text and an invalid date-time.
    // A text converts to a number only when it is one (a point as decimal separator).
    bool toBool() const;
    std::int64_t toInt64() const;
    double toDouble() const;
    QDateTime toDateTime() const; // in local time
    QDate dateValue() const;
    QTime timeValue() const;
    // Canonical text: numbers with a point and no exponent, dates "YYYY-MM-DD HH:MM:SS".
    QString toString() const;
    QByteArray toBlob() const;
    std::int64_t currencyTenThousandths() const;

    // Same kind family and same content; numbers compare by value across numeric kinds.
    bool operator==(const Value& other) const;

private:
    using Storage = std::variant<std::monostate, bool, std::int64_t, std::uint32_t, double,
                                 StoredDateTime, QString, QByteArray>;
    Value(ValueKind kind, Storage storage)
        : m_kind(kind)
        , m_storage(std::move(storage)) {}

    ValueKind m_kind = ValueKind::Null;
    Storage m_storage;
};

// Formats a double with up to 15 significant digits, a point, no exponent, no trailing zeros.
QString canonicalNumberText(double v);

} // namespace platform::data
