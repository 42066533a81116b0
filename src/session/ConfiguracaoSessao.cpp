#include "ConfiguracaoSessao.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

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

struct DescritorAberto {
    explicit DescritorAberto(int aberto)
        : descritor(aberto) {}
    int descritor;
    DescritorAberto(const DescritorAberto&) = delete;
    DescritorAberto& operator=(const DescritorAberto&) = delete;
    ~DescritorAberto() {
        if (descritor >= 0) {
            ::close(descritor);
        }
    }
};

} // namespace

QString senhaPapel() {
    const QString daVariavel = qEnvironmentVariable(kVariavelSenhaPapel).trimmed();
    if (!daVariavel.isEmpty()) {
        return validada(daVariavel);
    }
    const QString caminho = arquivoSenhaPapel();
    // Every message names the file, never what it holds.
    const auto falha = [&caminho](const char* mensagem) {
        return std::runtime_error(QString::fromUtf8(mensagem).arg(caminho).toStdString());
    };
    // Non-blocking, so that a FIFO put in its place cannot hang the session; what was opened is
    // what is checked, so the file cannot be swapped in between.
    const DescritorAberto arquivo{
        ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    const int descritor = arquivo.descritor;
    if (descritor < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            throw std::runtime_error(
                QStringLiteral("A senha do papel KORVA_USER não foi configurada: defina a "
                               "variável %1 ou grave-a no arquivo %2, legível só pelo dono.")
                    .arg(QLatin1String(kVariavelSenhaPapel), caminho)
                    .toStdString());
        }
        throw falha("Não foi possível ler o arquivo %1.");
    }
    struct stat estado {};
    if (::fstat(descritor, &estado) != 0) {
        throw falha("Não foi possível ler o arquivo %1.");
    }
    if (!S_ISREG(estado.st_mode)) {
        throw falha("O arquivo %1 não é um arquivo comum; grave nele só a senha.");
    }
    if ((estado.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) != 0) {
        throw falha("O arquivo %1 pode ser lido por outros usuários; restrinja-o ao dono "
                    "(chmod 600) antes de usá-lo.");
    }
    if (estado.st_size > kTamanhoMaximoArquivoSenha) {
        throw falha("O arquivo %1 é grande demais para conter só a senha.");
    }
    // One byte more than allowed tells a file that grew after the check.
    QByteArray conteudo(kTamanhoMaximoArquivoSenha + 1, Qt::Uninitialized);
    qsizetype lidos = 0;
    while (lidos < conteudo.size()) {
        const ssize_t n = ::read(descritor, conteudo.data() + lidos,
                                 static_cast<size_t>(conteudo.size() - lidos));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw falha("Não foi possível ler o arquivo %1.");
        }
        if (n == 0) {
            break;
        }
        lidos += n;
    }
    if (lidos > kTamanhoMaximoArquivoSenha) {
        throw falha("O arquivo %1 é grande demais para conter só a senha.");
    }
    conteudo.truncate(lidos);
    const QString senha = QString::fromUtf8(conteudo).trimmed();
    conteudo.fill('\0');
    if (senha.isEmpty()) {
        throw falha("O arquivo %1 está vazio.");
    }
    return validada(senha);
}

} // namespace ConfiguracaoSessao
