#include "LugarDaDemonstracao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

LugarDaDemonstracao lugarDaDemonstracao() {
    const QDir programa(QCoreApplication::applicationDirPath());
    const QString daConstrucao =
        programa.absoluteFilePath(QStringLiteral("../cli/korva-relatorios"));
    if (QFileInfo(daConstrucao).isExecutable()) {
        return {programa.absoluteFilePath(QStringLiteral("../../demo.db")), daConstrucao};
    }
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/korva-relatorios");
    QDir().mkpath(dados);
    return {dados + QStringLiteral("/demo.db"),
            programa.absoluteFilePath(QStringLiteral("korva-relatorios"))};
}
