#include "ArquivoSaida.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <stdexcept>

namespace cli {

namespace {

// The path a name resolves to, links followed, also for a file that does not exist yet.
QString caminhoResolvido(const QString& caminho) {
    const QFileInfo arquivo(caminho);
    if (arquivo.exists()) {
        return arquivo.canonicalFilePath();
    }
    const QString pasta = QFileInfo(arquivo.absolutePath()).canonicalFilePath();
    return pasta.isEmpty() ? arquivo.absoluteFilePath() : QDir(pasta).filePath(arquivo.fileName());
}

} // namespace

ArquivoSaida::ArquivoSaida(const QString& caminho)
    : m_arquivo(caminho) {
    if (QFileInfo(caminho).isDir()) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar %1: é uma pasta.").arg(caminho).toStdString());
    }
    if (!m_arquivo.open(QIODevice::WriteOnly)) {
        falha();
    }
}

void ArquivoSaida::grava(const QByteArray& dados) {
    if (m_arquivo.write(dados) != dados.size()) {
        falha();
    }
}

void ArquivoSaida::conclui() {
    if (!m_arquivo.commit()) {
        falha();
    }
}

void ArquivoSaida::falha() const {
    throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2")
                                 .arg(m_arquivo.fileName(), m_arquivo.errorString())
                                 .toStdString());
}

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
