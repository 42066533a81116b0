#include "platform/output/SiblingTemporary.h"

#include "platform/output/Interruption.h"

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

namespace platform::output {

namespace {

// What the database that builds into a temporary may keep beside it.
const char* const kCompanions[] = {"", "-journal", "-wal", "-shm"};

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.');
}

bool alive(qint64 process) {
    return kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

// Removes what runs no longer alive left beside the place: a run killed outright (SIGKILL, a
// power cut) never got to remove its temporary. Only regular files of the exact form are taken.
void removeDeadTemporaries(int folder, const QByteArray& name) {
    const int copy = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* listing = copy >= 0 ? fdopendir(copy) : nullptr;
    if (listing == nullptr) {
        if (copy >= 0) {
            close(copy);
        }
        return;
    }
    static const QRegularExpression shape(
        QStringLiteral("^\\.criando-([0-9]{1,9})-[a-z0-9]{8}(-journal|-wal|-shm)?$"));
    QList<QByteArray> dead;
    while (const dirent* entry = readdir(listing)) {
        const QByteArray entryName(entry->d_name);
        if (!entryName.startsWith(name)) {
            continue;
        }
        const auto parts = shape.match(QString::fromLatin1(entryName.mid(name.size())));
        if (!parts.hasMatch()) {
            continue;
        }
        const qint64 process = parts.captured(1).toLongLong();
        if (process > 0 && process != getpid() && !alive(process)) {
            dead << entryName;
        }
    }
    closedir(listing);
    for (const QByteArray& deadName : dead) {
        struct stat status {};
        if (fstatat(folder, deadName.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            unlinkat(folder, deadName.constData(), 0);
        }
    }
}

} // namespace

SiblingTemporary::SiblingTemporary(const QString& target, mode_t mode)
    : m_target(target) {
    const QFileInfo info(target);
    m_folderPath = info.path();
    m_name = QFile::encodeName(info.fileName());
    if (m_name.isEmpty() || m_name == "." || m_name == "..") {
        refuse(info.isDir() ? QStringLiteral("é uma pasta.")
                            : QStringLiteral("não é o nome de um arquivo."));
    }
    m_folder =
        open(QFile::encodeName(m_folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        const int error = errno;
        if (error == ENOENT) {
            refuse(QStringLiteral("a pasta \"%1\" não existe.").arg(m_folderPath));
        }
        if (error == ENOTDIR) {
            refuse(QStringLiteral("\"%1\" não é uma pasta.").arg(m_folderPath));
        }
        refuse(systemReason(error));
    }
    try {
        checkPlace();
        removeDeadTemporaries(m_folder, m_name);
        static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100 && m_descriptor < 0; ++attempt) {
            QByteArray name = m_name + ".criando-" + QByteArray::number(getpid()) + '-';
            for (int i = 0; i < 8; ++i) {
                name += letters[QRandomGenerator::global()->bounded(36)];
            }
            m_descriptor = openat(m_folder, name.constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (m_descriptor >= 0) {
                m_temporaryName = name;
            } else if (errno != EEXIST) {
                refuse(systemReason(errno));
            }
        }
        if (m_descriptor < 0) {
            refuse(QStringLiteral("não há um nome livre para o arquivo temporário."));
        }
        m_mark = interruption::track(interruption::Kind::File, m_folder, m_temporaryName);
        m_path = m_folderPath + QLatin1Char('/') + QFile::decodeName(m_temporaryName);
        struct stat status {};
        if (fstat(m_descriptor, &status) != 0) {
            refuse(systemReason(errno));
        }
        if (!S_ISREG(status.st_mode)) {
            refuse(QStringLiteral("o arquivo temporário não é um arquivo comum."));
        }
        if (m_exists) {
            fchmod(m_descriptor, m_previousMode);
        }
    } catch (...) {
        release();
        throw;
    }
}

SiblingTemporary::~SiblingTemporary() {
    release();
}

void SiblingTemporary::release() {
    if (m_descriptor >= 0) {
        close(std::exchange(m_descriptor, -1));
    }
    if (!m_placed && !m_temporaryName.isEmpty()) {
        for (const char* suffix : kCompanions) {
            unlinkat(m_folder, (m_temporaryName + suffix).constData(), 0);
        }
    }
    if (m_mark >= 0) {
        interruption::forget(std::exchange(m_mark, -1));
    }
    if (m_folder >= 0) {
        close(std::exchange(m_folder, -1));
    }
}

void SiblingTemporary::checkPlace() {
    struct stat status {};
    if (fstatat(m_folder, m_name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
            refuse(systemReason(errno));
        }
        m_exists = false;
        return;
    }
    if (S_ISLNK(status.st_mode)) {
        refuse(QStringLiteral("é um link simbólico; indique o próprio lugar do arquivo."));
    }
    if (S_ISDIR(status.st_mode)) {
        refuse(QStringLiteral("é uma pasta."));
    }
    if (!S_ISREG(status.st_mode)) {
        refuse(QStringLiteral("não é um arquivo comum (é um dispositivo, uma fila ou um socket)."));
    }
    m_exists = true;
    m_previousMode = status.st_mode & 07777;
}

void SiblingTemporary::sync() {
    if (m_descriptor < 0) {
        return;
    }
    // The builder may write without syncing: the data reaches the disk before the new name does.
    if (fsync(m_descriptor) != 0) {
        refuse(systemReason(errno));
    }
    if (close(std::exchange(m_descriptor, -1)) != 0) {
        refuse(systemReason(errno));
    }
}

void SiblingTemporary::place(bool overwrite) {
    sync();
    // The place is looked at again: the build took long enough for it to change.
    checkPlace();
    const char* from = m_temporaryName.constData();
    const char* to = m_name.constData();
    if (!overwrite) {
        if (m_exists) {
            refuse(QStringLiteral("já existe."));
        }
        // Refuses a file another run put there meanwhile, in the same step as the rename.
        if (renameat2(m_folder, from, m_folder, to, RENAME_NOREPLACE) == 0) {
            m_placed = true;
            return;
        }
        if (errno == EEXIST) {
            refuse(QStringLiteral("já existe."));
        }
        if (errno != EINVAL && errno != ENOSYS) {
            refuse(systemReason(errno));
        }
    }
    if (renameat(m_folder, from, m_folder, to) != 0) {
        refuse(systemReason(errno));
    }
    m_placed = true;
}

void SiblingTemporary::refuse(const QString& reason) const {
    throw std::runtime_error(
        QStringLiteral("Não foi possível gravar \"%1\": %2").arg(m_target, reason).toStdString());
}

} // namespace platform::output
