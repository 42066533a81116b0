#include "CsvWriter.h"

namespace cli {

QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void writeCsv(const platform::data::DataSet& data, QTextStream& out) {
    for (int c = 0; c < data.fieldCount(); ++c) {
        out << (c > 0 ? "," : "") << csvField(data.field(c).name);
    }
    out << '\n';
    for (qsizetype r = 0; r < data.recordCount(); ++r) {
        for (int c = 0; c < data.fieldCount(); ++c) {
            out << (c > 0 ? "," : "") << csvField(data.value(r, c).toString());
        }
        out << '\n';
    }
    out.flush();
}

} // namespace cli
