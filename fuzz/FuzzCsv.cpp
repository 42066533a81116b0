// Data sets written as CSV and read back as RFC 4180: whatever the names and cells hold, every
// field comes back as written, in its record and column.
#include "CsvWriter.h"
#include "LeitorCsv.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

using namespace platform::data;

namespace {

QString texto(FuzzedDataProvider& entrada) {
    return QString::fromStdString(entrada.ConsumeRandomLengthString(24));
}

Value celula(FuzzedDataProvider& entrada) {
    switch (entrada.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return Value();
    case 1:
        return Value::float64(entrada.ConsumeFloatingPoint<double>());
    case 2:
        return Value::int32(entrada.ConsumeIntegral<int32_t>());
    default:
        return Value::text(texto(entrada));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider entrada(data, size);
    const int colunas = entrada.ConsumeIntegralInRange(1, 4);
    const int linhas = entrada.ConsumeIntegralInRange(0, 4);
    std::vector<Field> campos;
    for (int c = 0; c < colunas; ++c) {
        campos.push_back({texto(entrada), FieldType::Text});
    }
    std::vector<Value> celulas;
    for (int i = 0; i < colunas * linhas; ++i) {
        celulas.push_back(celula(entrada));
    }
    const DataSet dados(campos, celulas);

    QString saida;
    QTextStream fluxo(&saida);
    cli::writeCsv(dados, fluxo);
    const auto lido = testsupport::leCsv(saida);
    if (!lido || lido->size() != std::size_t(linhas) + 1) {
        __builtin_trap(); // not RFC 4180, or records lost or split
    }
    for (std::size_t r = 0; r < lido->size(); ++r) {
        const QStringList& registro = (*lido)[r];
        if (registro.size() != colunas) {
            __builtin_trap();
        }
        for (int c = 0; c < colunas; ++c) {
            const QString esperado =
                r == 0 ? campos[std::size_t(c)].name : dados.value(qsizetype(r) - 1, c).toString();
            if (registro[c] != esperado) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
