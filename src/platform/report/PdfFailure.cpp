#include "PdfFailure.h"

#include <QCoreApplication>
#include <QIODevice>
#include <stdexcept>

namespace platform::report {

QString deviceFailureReason(const QIODevice& device) {
    const QString reason = device.errorString();
    if (reason.isEmpty() || reason == QCoreApplication::translate("QIODevice", "Unknown error")) {
        return QStringLiteral("o destino recusou a gravação sem dizer o motivo");
    }
    return reason;
}

void failPdf(const QString& fileName, const QString& reason) {
    const QString what =
        fileName.isEmpty()
            ? QStringLiteral("Não foi possível gravar o PDF")
            : QStringLiteral("Não foi possível gravar o PDF \"%1\"").arg(fileName);
    throw std::runtime_error(QStringLiteral("%1: %2.").arg(what, reason).toStdString());
}

} // namespace platform::report
