#include "platform/output/OutputFolder.h"

#include "platform/output/Interruption.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::output {

namespace {

[[noreturn]] void refuse(const QString& folder, const QString& reason) {
    throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta \"%1\": %2")
                                 .arg(folder, reason)
                                 .toStdString());
}

} // namespace

OutputFolder::OutputFolder(const QString& path) {
    // The folders to make, from the nearest one that exists down.
    QString existing = QFileInfo(path).absoluteFilePath();
    QStringList missing;
    struct stat status {};
    while (stat(QFile::encodeName(existing).constData(), &status) != 0) {
        // A file on the way shows as ENOTDIR: the walk up finds and names it.
        if (errno != ENOENT && errno != ENOTDIR) {
            refuse(path, QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char('.'));
        }
        missing.prepend(existing);
        existing = QFileInfo(existing).path();
    }
    if (!S_ISDIR(status.st_mode)) {
        refuse(path, QStringLiteral("\"%1\" não é uma pasta.").arg(existing));
    }
    try {
        for (const QString& folder : missing) {
            const QByteArray name = QFile::encodeName(folder);
            if (mkdir(name.constData(), 0777) != 0) {
                refuse(path, QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char('.'));
            }
            m_made.push_back(
                {folder, interruption::track(interruption::Kind::Folder, AT_FDCWD, name)});
        }
    } catch (...) {
        undo();
        throw;
    }
}

OutputFolder::~OutputFolder() {
    undo();
}

void OutputFolder::undo() {
    for (auto made = m_made.rbegin(); made != m_made.rend(); ++made) {
        rmdir(QFile::encodeName(made->path).constData());
        interruption::forget(made->mark);
    }
    m_made.clear();
}

void OutputFolder::keep() {
    for (const Made& made : m_made) {
        interruption::forget(made.mark);
    }
    m_made.clear();
}

} // namespace platform::output
