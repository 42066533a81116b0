#include "PositionedFileIo.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform::data {

QString writeAllAt(int descriptor, const char* data, qint64 size, qint64 offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(descriptor, data, static_cast<size_t>(size), offset);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return QString::fromLocal8Bit(std::strerror(written < 0 ? errno : ENOSPC));
        }
        data += written;
        size -= written;
        offset += written;
    }
    return {};
}

QString readAllAt(int descriptor, char* data, qint64 size, qint64 offset) {
    while (size > 0) {
        const ssize_t got = ::pread(descriptor, data, static_cast<size_t>(size), offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                           : QStringLiteral("o arquivo terminou antes do esperado");
        }
        data += got;
        size -= got;
        offset += got;
    }
    return {};
}

} // namespace platform::data
