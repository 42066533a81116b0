#pragma once

#include <QString>

namespace platform::data {

// Whether a libpq connection text carries a password, read as libpq reads it (the keyword
// form, a postgresql:// URI with its user:password@ part or a password parameter, percent-escapes
// decoded). A text libpq cannot parse carries none that it would use.
bool conninfoCarriesPassword(const QString& conninfo);

} // namespace platform::data
