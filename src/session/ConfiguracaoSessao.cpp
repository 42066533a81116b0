#include "ConfiguracaoSessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

namespace ConfiguracaoSessao {

QString arquivoSenhaPapel() {
    return QDir::homePath() + QStringLiteral("/.config/korva-relatorios/role-password");
}

namespace {

// The password is written into the SET ROLE statement: only a name-like text may go there,
// so a setting can never change what the statement does.
QString validada(const QString& senha) {
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9_$#]+$"));
    if (!forma.match(senha).hasMatch()) {
        throw std::runtime_error(
            "A senha do papel KORVA_USER só pode ter letras, dígitos e os sinais _ $ #.");
    }
    return senha;
}

} // namespace

QString senhaPapel() {
    const QString daVariavel = qEnvironmentVariable(kVariavelSenhaPapel).trimmed();
    if (!daVariavel.isEmpty()) {
        return validada(daVariavel);
    }
    const QString caminho = arquivoSenhaPapel();
    const QFileInfo info(caminho);
    if (!info.exists()) {
        throw std::runtime_error(
            QStringLiteral("A senha do papel KORVA_USER não foi configurada: defina a variável %1 "
                           "ou grave-a no arquivo %2, legível só pelo dono.")
                .arg(QLatin1String(kVariavelSenhaPapel), caminho)
                .toStdString());
    }
    const auto outros = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                        QFileDevice::WriteOther;
    if (info.permissions() & outros) {
        throw std::runtime_error(
            QStringLiteral("O arquivo %1 pode ser lido por outros usuários; restrinja-o ao dono "
                           "(chmod 600) antes de usá-lo.")
                .arg(caminho)
                .toStdString());
    }
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho).toStdString());
    }
    const QString senha = QString::fromUtf8(arquivo.readAll()).trimmed();
    if (senha.isEmpty()) {
        throw std::runtime_error(
            QStringLiteral("O arquivo %1 está vazio.").arg(caminho).toStdString());
    }
    return validada(senha);
}

} // namespace ConfiguracaoSessao
