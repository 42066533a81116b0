// TO_CHAR, TO_DATE and TO_NUMBER as the embedded engine does them: the format and the text
// come from the query, so any of them must be refused cleanly, never crash.
#include "platform/data/OracleFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>

using namespace platform::data::oracle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < sizeof(double)) {
        return 0;
    }
    double numero = 0;
    std::memcpy(&numero, data, sizeof numero);
    const QString resto = QString::fromUtf8(reinterpret_cast<const char*>(data) + sizeof numero,
                                            qsizetype(size - sizeof numero));
    const qsizetype meio = resto.indexOf(QLatin1Char('\0'));
    const QString formato = meio < 0 ? resto : resto.left(meio);
    const QString texto = meio < 0 ? resto : resto.mid(meio + 1);
    try {
        (void)formatNumber(numero, formato);
        (void)formatDateTime(QDateTime(QDate(2026, 12, 15), QTime(7, 5, 9)), formato);
        (void)parseDateTime(texto, formato);
        (void)textToNumber(texto);
        (void)numberToText(numero);
        (void)roundNumber(numero, int(size % 40) - 20);
        (void)truncateNumber(numero, int(size % 40) - 20);
    } catch (const std::exception&) {
        // A refused format or text is the engine's error for the query, not a fault.
    }
    return 0;
}
