#pragma once

#include <QDate>
#include <QString>

// The library's default short date format, set when it loads ("dd/mm/yyyy"): dates the
// screens turn into text with the default format (captions, and date texts placed into SQL)
// read with it. Written as the product family writes formats: "mm" is the month.
namespace FormatoDataPadrao {

void define(const QString& formato);
QString atual();
// A date as text in the default short format.
QString DateToStr(const QDate& data);
// A moment as text: its date in the default short format, followed by its time ("HH:mm:ss")
// only when it has one (midnight is a plain date).
QString DateTimeToStr(const QDate& data, const QTime& hora);

} // namespace FormatoDataPadrao
