// Data sets written as CSV: whatever the cells hold, every row stays one record.
#include "CsvWriter.h"

#include <cstddef>
#include <cstdint>

using namespace platform::data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype meio = texto.size() / 2;
    DataSet dados({{texto.left(4), FieldType::Text}, {QStringLiteral("N"), FieldType::Float64}},
                  {Value::text(texto.left(meio)), Value::float64(double(size) / 7),
                   Value::text(texto.mid(meio)), Value()});
    QString saida;
    QTextStream fluxo(&saida);
    cli::writeCsv(dados, fluxo);
    fluxo.flush();
    (void)cli::csvField(texto);
    return 0;
}
