#pragma once

#include "platform/data/DataSet.h"

#include <QTextStream>

namespace cli {

// Writes a data set as CSV: a header of column names, dates "YYYY-MM-DD HH:MM:SS", numbers
// with a point, null as nothing; a field with a comma, quote or line end is quoted.
void writeCsv(const platform::data::DataSet& data, QTextStream& out);

QString csvField(const QString& text);

} // namespace cli
