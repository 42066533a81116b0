#pragma once

// Special files of the test's own, made in its temporary folder: the tests run as root, and an
// output renamed over the system's /dev/null or /dev/full would replace it.
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace nosdoteste {

// The kernel's memory devices: 1,3 takes and discards every write, 1,7 refuses every write
// with "No space left on device".
inline constexpr unsigned kDescarta = 3;
inline constexpr unsigned kCheio = 7;

inline void criaDispositivo(const QString& caminho, unsigned menor) {
    ASSERT_EQ(mknod(QFile::encodeName(caminho).constData(), S_IFCHR | 0666, makedev(1, menor)), 0)
        << std::strerror(errno);
}

inline void criaFila(const QString& caminho) {
    ASSERT_EQ(mkfifo(QFile::encodeName(caminho).constData(), 0644), 0) << std::strerror(errno);
}

// A listening Unix socket's file; the socket itself is closed, its file stays.
inline void criaSocket(const QString& caminho) {
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    const QByteArray nome = QFile::encodeName(caminho);
    ASSERT_LT(static_cast<size_t>(nome.size()), sizeof endereco.sun_path);
    std::memcpy(endereco.sun_path, nome.constData(), static_cast<size_t>(nome.size()));
    ASSERT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco), 0)
        << std::strerror(errno);
    close(s);
}

// What a path names, without following a link: "arquivo", "pasta", "link", "dispositivo 1,7",
// "fila", "socket", or "nada".
inline std::string tipoDe(const QString& caminho) {
    struct stat estado {};
    if (lstat(QFile::encodeName(caminho).constData(), &estado) != 0) {
        return "nada";
    }
    switch (estado.st_mode & S_IFMT) {
    case S_IFREG:
        return "arquivo";
    case S_IFDIR:
        return "pasta";
    case S_IFLNK:
        return "link";
    case S_IFIFO:
        return "fila";
    case S_IFSOCK:
        return "socket";
    case S_IFCHR:
        return "dispositivo " + std::to_string(major(estado.st_rdev)) + "," +
               std::to_string(minor(estado.st_rdev));
    default:
        return "outro";
    }
}

// Every name under a folder, hidden ones included, with what each is (a regular file with the
// start of its content's digest): a run that failed must leave this as it found it (no
// temporary file, no new folder, nothing replaced).
inline std::map<std::string, std::string> retrato(const QString& pasta) {
    std::map<std::string, std::string> nomes;
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QByteArray tipo = QByteArray::fromStdString(tipoDe(caminho));
        // Only a regular file is read: the full device would give zeros without end.
        QFile arquivo(caminho);
        if (tipo == "arquivo" && arquivo.open(QIODevice::ReadOnly)) {
            // Joined as bytes: GCC 12 at -O3 takes std::string's " " + ... for an overlapping
            // copy (-Wrestrict).
            tipo += ' ' + QCryptographicHash::hash(arquivo.readAll(), QCryptographicHash::Sha256)
                              .toHex()
                              .left(8);
        }
        nomes[QDir(pasta).relativeFilePath(caminho).toStdString()] = tipo.toStdString();
    }
    return nomes;
}

} // namespace nosdoteste
