// A report item's display format applied to numbers, dates and texts.
#include "platform/report/DisplayFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using platform::data::Value;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < sizeof(double)) {
        return 0;
    }
    double numero = 0;
    std::memcpy(&numero, data, sizeof numero);
    const QString formato = QString::fromUtf8(reinterpret_cast<const char*>(data) + sizeof numero,
                                              qsizetype(size - sizeof numero));
    for (const Value& valor : {Value::float64(numero), Value::int32(static_cast<qint32>(size)),
                               Value::dateTime(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 58))),
                               Value::text(formato), Value()}) {
        (void)platform::report::formatValue(valor, formato);
    }
    return 0;
}
