#include "ArquivoEmConstrucao.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

[[noreturn]] void recusa(const QString& destino, const QString& motivo) {
    throw std::runtime_error(
        QStringLiteral("Não foi possível gravar \"%1\": %2").arg(destino, motivo).toStdString());
}

[[noreturn]] void jaExiste(const QString& destino) {
    throw std::runtime_error(
        QStringLiteral("O arquivo \"%1\" já existe; use --force para substituí-lo.")
            .arg(destino)
            .toStdString());
}

// Follows a chain of links to the file they name, which may not exist yet, as QSaveFile does.
QString arquivoFinal(const QString& destino) {
    QFileInfo arquivo(destino);
    for (int profundidade = 0; arquivo.isSymLink() && profundidade < 40; ++profundidade) {
        arquivo.setFile(arquivo.symLinkTarget());
    }
    return arquivo.isSymLink() ? destino : arquivo.filePath();
}

// The place takes a regular file or nothing: a rename over a device or a FIFO would replace
// it, and one over a folder fails only after the whole build.
void confereLugar(const QString& destino, const QString& caminho, bool substitui) {
    struct stat estado {};
    if (lstat(QFile::encodeName(caminho).constData(), &estado) != 0) {
        if (errno == ENOENT) {
            return;
        }
        recusa(destino, qt_error_string(errno));
    }
    if (S_ISDIR(estado.st_mode)) {
        recusa(destino, QStringLiteral("é uma pasta."));
    }
    if (!S_ISREG(estado.st_mode)) {
        recusa(destino, QStringLiteral("não é um arquivo comum (é um dispositivo, uma fila ou um "
                                       "socket)."));
    }
    if (!substitui) {
        jaExiste(destino);
    }
}

// A name no other run can be using, taken with O_EXCL; the permissions are SQLite's own.
QString criaTemporario(const QString& destino, const QString& caminho) {
    static const char letras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        QString nome = caminho + QStringLiteral(".criando-");
        for (int i = 0; i < 8; ++i) {
            nome += QLatin1Char(letras[QRandomGenerator::global()->bounded(36)]);
        }
        const int fd =
            open(QFile::encodeName(nome).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            close(fd);
            return nome;
        }
        if (errno != EEXIST) {
            recusa(destino, qt_error_string(errno));
        }
    }
    recusa(destino, QStringLiteral("não há um nome livre para o arquivo temporário."));
}

} // namespace

ArquivoEmConstrucao::ArquivoEmConstrucao(const QString& destino, bool substitui)
    : m_destino(destino)
    , m_final(arquivoFinal(destino))
    , m_substitui(substitui) {
    confereLugar(m_destino, m_final, m_substitui);
    m_temporario = criaTemporario(m_destino, m_final);
}

ArquivoEmConstrucao::~ArquivoEmConstrucao() {
    if (m_concluido) {
        return;
    }
    for (const char* sufixo : {"", "-journal", "-wal", "-shm"}) {
        QFile::remove(m_temporario + QLatin1String(sufixo));
    }
}

void ArquivoEmConstrucao::conclui() {
    // The place is looked at again: the build took long enough for it to change.
    confereLugar(m_destino, m_final, m_substitui);
    const QByteArray de = QFile::encodeName(m_temporario);
    const QByteArray para = QFile::encodeName(m_final);
    // The builder may write without syncing: the data reaches the disk before the new name does.
    const int fd = open(de.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) {
        const int erro = errno;
        if (fd >= 0) {
            close(fd);
        }
        recusa(m_destino, qt_error_string(erro));
    }
    close(fd);
    if (!m_substitui) {
        // Refuses a file another run put there meanwhile, in the same step as the rename.
        if (renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE) ==
            0) {
            m_concluido = true;
            return;
        }
        if (errno == EEXIST) {
            jaExiste(m_destino);
        }
        if (errno != EINVAL && errno != ENOSYS) {
            recusa(m_destino, qt_error_string(errno));
        }
    }
    if (std::rename(de.constData(), para.constData()) != 0) {
        recusa(m_destino, qt_error_string(errno));
    }
    m_concluido = true;
}

} // namespace cli
