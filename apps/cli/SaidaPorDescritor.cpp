#include "SaidaPorDescritor.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace cli {

namespace {

// Large enough that a report's many small writes become few system calls.
constexpr qint64 kBuffer = 64 * 1024;

} // namespace

SaidaPorDescritor::SaidaPorDescritor(int descritor)
    : m_descritor(descritor) {
    m_buffer.reserve(kBuffer);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool SaidaPorDescritor::descarrega() {
    if (m_erro == 0 && !m_buffer.isEmpty()) {
        escreve(m_buffer.constData(), m_buffer.size());
        m_buffer.clear();
    }
    return m_erro == 0;
}

qint64 SaidaPorDescritor::readData(char*, qint64) {
    return -1;
}

qint64 SaidaPorDescritor::writeData(const char* dados, qint64 tamanho) {
    if (m_erro != 0) {
        return -1;
    }
    if (m_buffer.size() + tamanho > kBuffer) {
        if (!descarrega()) {
            return -1;
        }
        if (tamanho >= kBuffer) {
            return escreve(dados, tamanho) ? tamanho : -1;
        }
    }
    m_buffer.append(dados, tamanho);
    return tamanho;
}

// A write may take only part of what it is given (a disk that fills, a file-size limit): the
// rest is written again, and the error that stops it is the reason.
bool SaidaPorDescritor::escreve(const char* dados, qint64 tamanho) {
    while (tamanho > 0) {
        const ssize_t escrito = ::write(m_descritor, dados, static_cast<size_t>(tamanho));
        if (escrito < 0 && errno == EINTR) {
            continue;
        }
        if (escrito <= 0) {
            m_erro = escrito < 0 ? errno : EIO;
            setErrorString(QString::fromLocal8Bit(std::strerror(m_erro)));
            return false;
        }
        dados += escrito;
        tamanho -= escrito;
    }
    return true;
}

} // namespace cli
