#include "ConferenciaSaidas.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <stdexcept>

namespace cli {

namespace {

// The path a name resolves to, links followed, also for a file (or folders) that does not exist
// yet: the nearest existing folder resolved, and the rest as written.
QString caminhoResolvido(const QString& caminho) {
    QString existente = QFileInfo(caminho).absoluteFilePath();
    QStringList resto;
    while (!QFileInfo::exists(existente) && !QFileInfo(existente).isRoot()) {
        resto.prepend(QFileInfo(existente).fileName());
        existente = QFileInfo(existente).path();
    }
    const QString resolvido = QFileInfo(existente).canonicalFilePath();
    return resto.isEmpty()
               ? resolvido
               : QDir::cleanPath(resolvido + QLatin1Char('/') + resto.join(QLatin1Char('/')));
}

} // namespace

void confereSaidas(const QString& banco, const QStringList& saidas) {
    QString arquivoBanco;
    if (banco.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        QString caminho = banco.mid(7);
        // An SQLite URI (file:PATH?mode=ro) names the same file.
        if (caminho.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            caminho = QUrl::fromPercentEncoding(caminho.mid(5)
                                                    .section(QLatin1Char('?'), 0, 0)
                                                    .section(QLatin1Char('#'), 0, 0)
                                                    .toUtf8());
        }
        arquivoBanco = caminhoResolvido(caminho);
    }
    QStringList vistas;
    for (const QString& saida : saidas) {
        const QString resolvida = caminhoResolvido(saida);
        if (!arquivoBanco.isEmpty() && resolvida == arquivoBanco) {
            throw std::runtime_error(
                QStringLiteral("A saída %1 é o próprio banco de dados: escolha outro arquivo.")
                    .arg(saida)
                    .toStdString());
        }
        if (vistas.contains(resolvida)) {
            throw std::runtime_error(
                QStringLiteral(
                    "A saída %1 foi pedida duas vezes: escolha um arquivo para cada uma.")
                    .arg(saida)
                    .toStdString());
        }
        vistas << resolvida;
    }
}

} // namespace cli
