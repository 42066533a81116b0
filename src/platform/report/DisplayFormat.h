#pragma once

#include "platform/data/Value.h"

#include <QString>

// Display formats of report items, written the way the Delphi report designer wrote them, so that
// a layout keeps its masks. Separators come from the default locale (QLocale()).
//
// Numbers: up to three sections separated by ';' — positive;negative;zero. The section is chosen
// by the sign of the value before rounding, as Delphi does: -0.0004 with "0.000" prints "-0,000".
// A missing or empty negative section prints "-" and the positive section; a missing zero section
// uses the positive one, an empty one prints empty text ("#,0;-#,0;" is "blank when zero").
// In a section: '0' digit that is always printed, '#' digit printed only when significant (a '0'
// forces the whole-part placeholders after it and the decimal ones before it), the first '.' is the
// decimal point (printed only when a decimal digit follows), ',' anywhere turns on thousands
// grouping, "text" and 'text' are literal, anything else is copied. Digits beyond the placeholders
// of the integer part are printed at the first one. Rounding is decimal, half away from zero, to
// the decimal placeholders of the section. Exponent notation is not supported ('E' is copied).
//
// Date-times: Delphi letters — d, dd, ddd, dddd (day names), ddddd (short date), m, mm, mmm,
// mmmm (month names; m right after an h means minutes), yy, yyyy, h, hh, n, nn, s, ss, z, zzz,
// am/pm, a/p, ampm (12-hour clock), c (short date and, when not midnight, long time), t ("hh:nn"),
// tt (long time), dddddd (the locale's long date).
//
// By kind: null, empty and blobs print nothing; date-times use the date letters (an empty format
// prints as c); numbers use the sections whatever letters the mask holds, since "#,0 dias" is a
// number mask (an empty format prints the general form: the locale's decimal separator, no
// grouping, no exponent, up to 15 significant digits for doubles, 7 for single floats, every digit
// for exact decimals); text prints as is, unless the format has date letters and the text is a
// stored date-time; booleans print the part of the format before ';' when true and the part after
// it when false, as a Delphi boolean field's display values ("True"/"False" without a format).
namespace platform::report {

struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy"); // Delphi letters
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
};

QString formatValue(const platform::data::Value& value, const QString& displayFormat,
                    const FormatSettings& settings = {});
// When blankWhenZero is set a numeric zero prints as empty text, whatever the mask.
QString formatValue(const platform::data::Value& value, const QString& displayFormat,
                    bool blankWhenZero, const FormatSettings& settings = {});

} // namespace platform::report
