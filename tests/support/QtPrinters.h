#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <ostream>

// Lets GoogleTest show Qt values (and lists of them) readably in its failure messages and
// test names.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QDate& date, std::ostream* os) {
    *os << date.toString(Qt::ISODate).toStdString();
}
inline void PrintTo(const QDateTime& value, std::ostream* os) {
    *os << value.toString(Qt::ISODate).toStdString();
}
