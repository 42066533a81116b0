#include "LocalPadrao.h"

#include <QLocale>
#include <QString>

namespace LocalPadrao {

bool escolhidoPeloUsuario() {
    for (const char* variavel : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString valor = qEnvironmentVariable(variavel);
        if (valor.isEmpty()) {
            continue;
        }
        return valor != QLatin1String("C") && valor != QLatin1String("POSIX") &&
               !valor.startsWith(QLatin1String("C."));
    }
    return false;
}

void aplica() {
    if (!escolhidoPeloUsuario() && QLocale() == QLocale::system()) {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
}

} // namespace LocalPadrao
