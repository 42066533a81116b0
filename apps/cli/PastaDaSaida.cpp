#include "PastaDaSaida.h"

#include "Interrupcao.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

[[noreturn]] void recusa(const QString& pasta, const QString& motivo) {
    throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta \"%1\": %2")
                                 .arg(pasta, motivo)
                                 .toStdString());
}

} // namespace

PastaDaSaida::PastaDaSaida(const QString& caminho) {
    // The folders to make, from the nearest one that exists down.
    QString existente = QFileInfo(caminho).absoluteFilePath();
    QStringList faltam;
    struct stat estado {};
    while (stat(QFile::encodeName(existente).constData(), &estado) != 0) {
        // A file on the way shows as ENOTDIR: the walk up finds and names it.
        if (errno != ENOENT && errno != ENOTDIR) {
            recusa(caminho, QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char('.'));
        }
        faltam.prepend(existente);
        existente = QFileInfo(existente).path();
    }
    if (!S_ISDIR(estado.st_mode)) {
        recusa(caminho, QStringLiteral("\"%1\" não é uma pasta.").arg(existente));
    }
    try {
        for (const QString& pasta : faltam) {
            const QByteArray nome = QFile::encodeName(pasta);
            if (mkdir(nome.constData(), 0777) != 0) {
                recusa(caminho, QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char('.'));
            }
            m_criadas.push_back(
                {pasta, interrupcao::registra(interrupcao::Tipo::Pasta, AT_FDCWD, nome)});
        }
    } catch (...) {
        desfaz();
        throw;
    }
}

PastaDaSaida::~PastaDaSaida() {
    desfaz();
}

void PastaDaSaida::desfaz() {
    for (auto criada = m_criadas.rbegin(); criada != m_criadas.rend(); ++criada) {
        rmdir(QFile::encodeName(criada->caminho).constData());
        interrupcao::esquece(criada->marca);
    }
    m_criadas.clear();
}

void PastaDaSaida::mantem() {
    for (const Criada& criada : m_criadas) {
        interrupcao::esquece(criada.marca);
    }
    m_criadas.clear();
}

} // namespace cli
