#include "RuntimeFolder.h"

#include <QByteArray>
#include <QDir>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A real folder (not a link) that this user owns and nobody else may enter.
bool isPrivateFolder(const QByteArray& path) {
    struct stat info {};
    return lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

} // namespace

void ensureRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return;
    }
    const QByteArray temp = QFile::encodeName(QDir::tempPath());
    QByteArray folder = temp + "/korva-relatorios-runtime-" + QByteArray::number(getuid());
    if (mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
        return; // Qt's own warning is better than nothing
    }
    if (!isPrivateFolder(folder)) {
        // Someone else's, or loose: a fresh one of our own.
        QByteArray pattern = temp + "/korva-relatorios-runtime-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        folder = pattern;
    }
    qputenv("XDG_RUNTIME_DIR", folder);
}
