#include "SessionLogin.h"

namespace cli {

QString sessionLogin(const QString& database, const QString& named, bool wasNamed,
                     const QString& embeddedDefault) {
    if (wasNamed) {
        return named;
    }
    return database.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive) ? embeddedDefault
                                                                              : QString();
}

} // namespace cli
