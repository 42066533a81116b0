#include "BancoDaOpcao.h"

#include <QFileInfo>

namespace cli {

QString bancoDaOpcao(const QString& texto) {
    for (const char* prefixo : {"sqlite:", "postgres:"}) {
        if (texto.startsWith(QLatin1String(prefixo), Qt::CaseInsensitive)) {
            return texto;
        }
    }
    const QFileInfo arquivo(texto);
    if (!texto.isEmpty() && arquivo.isFile()) {
        return QStringLiteral("sqlite:") + texto;
    }
    return texto;
}

} // namespace cli
