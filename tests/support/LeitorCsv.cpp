#include "LeitorCsv.h"

#include <utility>

namespace testsupport {

std::optional<std::vector<QStringList>> leCsv(QStringView texto) {
    std::vector<QStringList> registros;
    QStringList registro;
    const qsizetype fim = texto.size();
    qsizetype i = 0;
    while (i < fim) {
        QString campo;
        if (texto[i] == QLatin1Char('"')) {
            for (++i;; ++i) {
                if (i == fim) {
                    return std::nullopt; // never closed
                }
                if (texto[i] == QLatin1Char('"')) {
                    if (i + 1 < fim && texto[i + 1] == QLatin1Char('"')) {
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                }
                campo += texto[i];
            }
        } else {
            for (; i < fim && texto[i] != QLatin1Char(',') && texto[i] != QLatin1Char('\n'); ++i) {
                if (texto[i] == QLatin1Char('"') || texto[i] == QLatin1Char('\r')) {
                    return std::nullopt;
                }
                campo += texto[i];
            }
        }
        registro << campo;
        if (i == fim) {
            break; // the last record, without its line feed
        }
        if (texto[i] == QLatin1Char('\n')) {
            registros.push_back(std::exchange(registro, {}));
            ++i;
        } else if (texto[i] == QLatin1Char(',')) {
            ++i;
            if (i == fim) {
                registro << QString(); // a last empty field
            }
        } else {
            return std::nullopt; // something after a closing quote
        }
    }
    if (!registro.isEmpty()) {
        registros.push_back(registro);
    }
    return registros;
}

} // namespace testsupport
