#include "TelaGrafica.h"

#include <QtGlobal>

bool temTelaGrafica(const QStringList& argumentos) {
    QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    const qsizetype opcao = argumentos.indexOf(QStringLiteral("-platform"));
    if (opcao >= 0 && opcao + 1 < argumentos.size()) {
        plataforma = argumentos.at(opcao + 1);
    }
    // "xcb;wayland" lists fallbacks: one of them with its display is enough.
    const QStringList escolhidas = plataforma.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (escolhidas.isEmpty()) {
        return x11 || wayland; // Qt's own choice, X11 or Wayland
    }
    for (const QString& escolhida : escolhidas) {
        const QString nome = escolhida.section(QLatin1Char(':'), 0, 0);
        if (nome == QLatin1String("xcb") ? x11
            : nome.startsWith(QLatin1String("wayland")) ? wayland
                                                         : true) {
            return true;
        }
    }
    return false;
}
