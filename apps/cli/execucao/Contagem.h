#pragma once

#include <QString>

namespace cli {

// A count with its noun in Portuguese: "1 página", "0 páginas", "2 páginas".
inline QString contagem(qint64 quantidade, const char* singular, const char* plural) {
    return QStringLiteral("%1 %2")
        .arg(quantidade)
        .arg(QString::fromUtf8(quantidade == 1 ? singular : plural));
}

} // namespace cli
