#pragma once

#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace testsupport {

// Reads CSV as RFC 4180 has it, records ending in a line feed as the tool writes them: fields
// separated by commas; a field in double quotes holds anything, a quote doubled; outside quotes
// a field holds no quote and no carriage return, and after a closing quote only a comma or the
// record's end may come. The records, each a list of its fields, or nothing when the text is
// not such CSV. An empty line is a record of one empty field.
std::optional<std::vector<QStringList>> leCsv(QStringView texto);

} // namespace testsupport
