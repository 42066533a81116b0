#pragma once

#include <QDateTime>

// Where the product's SQL adds 0.99999 day to a date, the bound is bound already moved to the
// last second of its day: the same instant at the databases' one-second resolution.
inline QDateTime fimDoDia(const QDate& dia) {
    return QDateTime(dia, QTime(23, 59, 59));
}
