#include "TemporarioAoLado.h"

#include "Interrupcao.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace cli {

namespace {

// What the database that builds into a temporary may keep beside it.
const char* const kAcompanhantes[] = {"", "-journal", "-wal", "-shm"};

QString motivoDoSistema(int erro) {
    return QString::fromLocal8Bit(std::strerror(erro)) + QLatin1Char('.');
}

bool vivo(qint64 processo) {
    return kill(static_cast<pid_t>(processo), 0) == 0 || errno == EPERM;
}

// Removes what runs no longer alive left beside the place: a run killed outright (SIGKILL, a
// power cut) never got to remove its temporary. Only regular files of the exact form are taken.
void removeTemporariosMortos(int diretorio, const QByteArray& nome) {
    const int copia = fcntl(diretorio, F_DUPFD_CLOEXEC, 0);
    DIR* pasta = copia >= 0 ? fdopendir(copia) : nullptr;
    if (pasta == nullptr) {
        if (copia >= 0) {
            close(copia);
        }
        return;
    }
    static const QRegularExpression forma(
        QStringLiteral("^\\.criando-([0-9]{1,9})-[a-z0-9]{8}(-journal|-wal|-shm)?$"));
    QList<QByteArray> mortos;
    while (const dirent* entrada = readdir(pasta)) {
        const QByteArray nomeEntrada(entrada->d_name);
        if (!nomeEntrada.startsWith(nome)) {
            continue;
        }
        const auto partes = forma.match(QString::fromLatin1(nomeEntrada.mid(nome.size())));
        if (!partes.hasMatch()) {
            continue;
        }
        const qint64 processo = partes.captured(1).toLongLong();
        if (processo > 0 && processo != getpid() && !vivo(processo)) {
            mortos << nomeEntrada;
        }
    }
    closedir(pasta);
    for (const QByteArray& morto : mortos) {
        struct stat estado {};
        if (fstatat(diretorio, morto.constData(), &estado, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(estado.st_mode)) {
            unlinkat(diretorio, morto.constData(), 0);
        }
    }
}

} // namespace

TemporarioAoLado::TemporarioAoLado(const QString& destino, mode_t modo)
    : m_destino(destino) {
    const QFileInfo info(destino);
    m_pasta = info.path();
    m_nome = QFile::encodeName(info.fileName());
    if (m_nome.isEmpty() || m_nome == "." || m_nome == "..") {
        recusa(info.isDir() ? QStringLiteral("é uma pasta.")
                            : QStringLiteral("não é o nome de um arquivo."));
    }
    m_diretorio = open(QFile::encodeName(m_pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_diretorio < 0) {
        const int erro = errno;
        if (erro == ENOENT) {
            recusa(QStringLiteral("a pasta \"%1\" não existe.").arg(m_pasta));
        }
        if (erro == ENOTDIR) {
            recusa(QStringLiteral("\"%1\" não é uma pasta.").arg(m_pasta));
        }
        recusa(motivoDoSistema(erro));
    }
    try {
        confereLugar();
        removeTemporariosMortos(m_diretorio, m_nome);
        static const char letras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        for (int tentativa = 0; tentativa < 100 && m_descritor < 0; ++tentativa) {
            QByteArray nome = m_nome + ".criando-" + QByteArray::number(getpid()) + '-';
            for (int i = 0; i < 8; ++i) {
                nome += letras[QRandomGenerator::global()->bounded(36)];
            }
            m_descritor = openat(m_diretorio, nome.constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
            if (m_descritor >= 0) {
                m_nomeTemporario = nome;
            } else if (errno != EEXIST) {
                recusa(motivoDoSistema(errno));
            }
        }
        if (m_descritor < 0) {
            recusa(QStringLiteral("não há um nome livre para o arquivo temporário."));
        }
        m_marca = interrupcao::registra(interrupcao::Tipo::Arquivo, m_diretorio, m_nomeTemporario);
        m_caminho = m_pasta + QLatin1Char('/') + QFile::decodeName(m_nomeTemporario);
        struct stat estado {};
        if (fstat(m_descritor, &estado) != 0) {
            recusa(motivoDoSistema(errno));
        }
        if (!S_ISREG(estado.st_mode)) {
            recusa(QStringLiteral("o arquivo temporário não é um arquivo comum."));
        }
        if (m_existe) {
            fchmod(m_descritor, m_modoAnterior);
        }
    } catch (...) {
        libera();
        throw;
    }
}

TemporarioAoLado::~TemporarioAoLado() {
    libera();
}

void TemporarioAoLado::libera() {
    if (m_descritor >= 0) {
        close(std::exchange(m_descritor, -1));
    }
    if (!m_colocado && !m_nomeTemporario.isEmpty()) {
        for (const char* sufixo : kAcompanhantes) {
            unlinkat(m_diretorio, (m_nomeTemporario + sufixo).constData(), 0);
        }
    }
    if (m_marca >= 0) {
        interrupcao::esquece(std::exchange(m_marca, -1));
    }
    if (m_diretorio >= 0) {
        close(std::exchange(m_diretorio, -1));
    }
}

void TemporarioAoLado::confereLugar() {
    struct stat estado {};
    if (fstatat(m_diretorio, m_nome.constData(), &estado, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
            recusa(motivoDoSistema(errno));
        }
        m_existe = false;
        return;
    }
    if (S_ISLNK(estado.st_mode)) {
        recusa(QStringLiteral("é um link simbólico; indique o próprio lugar do arquivo."));
    }
    if (S_ISDIR(estado.st_mode)) {
        recusa(QStringLiteral("é uma pasta."));
    }
    if (!S_ISREG(estado.st_mode)) {
        recusa(QStringLiteral("não é um arquivo comum (é um dispositivo, uma fila ou um socket)."));
    }
    m_existe = true;
    m_modoAnterior = estado.st_mode & 07777;
}

void TemporarioAoLado::sincroniza() {
    if (m_descritor < 0) {
        return;
    }
    // The builder may write without syncing: the data reaches the disk before the new name does.
    if (fsync(m_descritor) != 0) {
        recusa(motivoDoSistema(errno));
    }
    if (close(std::exchange(m_descritor, -1)) != 0) {
        recusa(motivoDoSistema(errno));
    }
}

void TemporarioAoLado::coloca(bool sobrescreve) {
    sincroniza();
    // The place is looked at again: the build took long enough for it to change.
    confereLugar();
    const char* de = m_nomeTemporario.constData();
    const char* para = m_nome.constData();
    if (!sobrescreve) {
        if (m_existe) {
            recusa(QStringLiteral("já existe."));
        }
        // Refuses a file another run put there meanwhile, in the same step as the rename.
        if (renameat2(m_diretorio, de, m_diretorio, para, RENAME_NOREPLACE) == 0) {
            m_colocado = true;
            return;
        }
        if (errno == EEXIST) {
            recusa(QStringLiteral("já existe."));
        }
        if (errno != EINVAL && errno != ENOSYS) {
            recusa(motivoDoSistema(errno));
        }
    }
    if (renameat(m_diretorio, de, m_diretorio, para) != 0) {
        recusa(motivoDoSistema(errno));
    }
    m_colocado = true;
}

void TemporarioAoLado::recusa(const QString& motivo) const {
    throw std::runtime_error(
        QStringLiteral("Não foi possível gravar \"%1\": %2").arg(m_destino, motivo).toStdString());
}

} // namespace cli
