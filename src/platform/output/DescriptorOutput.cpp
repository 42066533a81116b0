#include "platform/output/DescriptorOutput.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform::output {

namespace {

// Large enough that a report's many small writes become few system calls.
constexpr qint64 kBuffer = 64 * 1024;

} // namespace

DescriptorOutput::DescriptorOutput(int descriptor)
    : m_descriptor(descriptor) {
    m_buffer.reserve(kBuffer);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool DescriptorOutput::flushBuffer() {
    if (m_error == 0 && !m_buffer.isEmpty()) {
        writeAll(m_buffer.constData(), m_buffer.size());
        m_buffer.clear();
    }
    return m_error == 0;
}

qint64 DescriptorOutput::readData(char*, qint64) {
    return -1;
}

qint64 DescriptorOutput::writeData(const char* data, qint64 size) {
    if (m_error != 0) {
        return -1;
    }
    if (m_buffer.size() + size > kBuffer) {
        if (!flushBuffer()) {
            return -1;
        }
        if (size >= kBuffer) {
            return writeAll(data, size) ? size : -1;
        }
    }
    m_buffer.append(data, size);
    return size;
}

// A write may take only part of what it is given (a disk that fills, a file-size limit): the
// rest is written again, and the error that stops it is the reason.
bool DescriptorOutput::writeAll(const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(m_descriptor, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            m_error = written < 0 ? errno : EIO;
            setErrorString(QString::fromLocal8Bit(std::strerror(m_error)));
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

} // namespace platform::output
