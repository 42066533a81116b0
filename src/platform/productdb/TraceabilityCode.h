#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace platform::productdb {

// The product database's traceability codes. The printable form is
// "SSSS-DD/MM/YYYY-EE": the inspection-service (SIF) number in four digits, the date, and the
// company in two digits. The stored form is the same digits without separators
// ("SSSSDDMMYYYYEE"); older rows store it without the company ("SSSSDDMMYYYY").

// The printable code of a company, SIF number and date; none when the SIF or date is missing.
std::optional<QString> formatTraceabilityCode(std::optional<qint64> company,
                                              std::optional<qint64> sif, const QDateTime& date);

// A stored code brought to the printable form; a code in neither stored form comes back as it
// is, trimmed, since it was typed by hand.
std::optional<QString> reformatTraceabilityCode(std::optional<qint64> company,
                                                const QString& stored);

} // namespace platform::productdb
