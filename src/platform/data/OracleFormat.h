#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Oracle's TO_CHAR, TO_DATE, TO_NUMBER, ROUND and TRUNC as Oracle documents them, so that the
// SQLite engine gives the same text for the same query. Malformed formats and texts throw
// DatabaseError with Oracle's own ORA- code and message.
namespace platform::data::oracle {

// TO_CHAR(date, fmt). Elements (any letter case): YYYY YY MM MON MONTH DD HH24 HH HH12 MI SS
// AM PM, punctuation / - , . ; : and blank, "quoted text", and FM, which toggles fill mode
// (no leading zeros, no padding of month names) for the elements after it.
// An invalid date or an empty format gives a null string, as Oracle gives NULL.
QString formatDateTime(const QDateTime& value, const QString& format);

// TO_DATE(text, fmt) with the same elements. Separators and quoted text must match exactly.
// A missing date defaults to the first day of the current month (YY takes the current
// century), a missing time to 00:00:00; the text may end early only where just time elements
// are left. An empty text or format gives an invalid QDateTime (Oracle's NULL).
QDateTime parseDateTime(const QString& text, const QString& format);

// TO_CHAR(number, fmt) with the elements 9 0 . , D G and a leading FM. D and G print '.' and
// ','; they may not be mixed with '.' and ','. An empty format gives a null string.
QString formatNumber(double value, const QString& format);

// TO_CHAR(number) without a format: the shortest text of the value's 15 significant digits.
QString numberToText(double value);

// TO_NUMBER(text) without a format; std::nullopt where Oracle raises ORA-01722.
std::optional<double> textToNumber(const QString& text);

// ROUND(n, d) and TRUNC(n, d) on the value's 15-digit decimal text, so 2.675 is 2.675.
double roundNumber(double value, int decimals);
double truncateNumber(double value, int decimals);

} // namespace platform::data::oracle
