#include "SqliteFailureText.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace platform::data {

namespace {

// The file's path, out of an SQLite URI ("file:PATH?mode=ro") when it is one.
QString pathOf(const QString& database) {
    if (!database.startsWith(QLatin1String("file:"))) {
        return QFileInfo(database).absoluteFilePath();
    }
    const QString rest = database.mid(5).section(QLatin1Char('?'), 0, 0);
    return QFileInfo(QUrl::fromPercentEncoding(rest.toUtf8())).absoluteFilePath();
}

// Where SQLite writes its temporary files (sorts, big intermediate results): its own variable,
// then the system's, then its first default.
QString temporaryFolder() {
    for (const char* variable : {"SQLITE_TMPDIR", "TMPDIR"}) {
        const QString folder = qEnvironmentVariable(variable);
        if (!folder.isEmpty()) {
            return folder;
        }
    }
    return QStringLiteral("/var/tmp");
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why the file could not be opened, from the system's error and what the folder shows.
QString whyNotOpened(const QString& path, int error) {
    const QFileInfo file(path);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    if (file.isDir()) {
        return QStringLiteral("o caminho é uma pasta, não um arquivo");
    }
    if (!QFileInfo(file.absolutePath()).isDir()) {
        return QStringLiteral("a pasta %1 não existe").arg(folder);
    }
    switch (error) {
    case ENOENT:
        return QStringLiteral("o arquivo não existe na pasta %1").arg(folder);
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão para o arquivo ou para a pasta %1 (%2)")
            .arg(folder, systemReason(error));
    case 0:
        return file.exists() ? QStringLiteral("o arquivo existe, mas não pôde ser aberto")
                             : QStringLiteral("o arquivo não existe na pasta %1").arg(folder);
    default:
        return systemReason(error);
    }
}

} // namespace

QString sqliteFailureText(int extendedCode, int systemErrno, const QString& engineText,
                          const QString& database) {
    const QString path = pathOf(database);
    const QString where = QDir::toNativeSeparators(path);
    const QString engine = QStringLiteral(" (SQLite: %1)").arg(engineText);
    switch (extendedCode & 0xff) {
    case SQLITE_CANTOPEN:
        return QStringLiteral("Não foi possível abrir o banco de dados %1: %2.")
                   .arg(where, whyNotOpened(path, systemErrno)) +
               engine;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("O banco de dados %1 está bloqueado por outro programa que grava "
                              "nele, e a espera terminou sem que ele o liberasse; tente de novo "
                              "quando ele terminar.")
                   .arg(where) +
               engine;
    case SQLITE_FULL:
        return QStringLiteral("Não há espaço em disco para o banco de dados %1 ou para os "
                              "arquivos temporários do SQLite na pasta %2; libere espaço e tente "
                              "de novo.")
                   .arg(where, QDir::toNativeSeparators(temporaryFolder())) +
               engine;
    case SQLITE_IOERR:
        return QStringLiteral("Erro de leitura ou gravação no banco de dados %1%2.")
                   .arg(where, systemErrno != 0 ? QStringLiteral(": ") + systemReason(systemErrno)
                                                : QString()) +
               engine;
    case SQLITE_READONLY:
        return QStringLiteral("O banco de dados %1 só pode ser lido (o arquivo, a pasta ou a "
                              "conexão, com mode=ro, não permitem gravar).")
                   .arg(where) +
               engine;
    case SQLITE_NOTADB:
        return QStringLiteral("O arquivo %1 não é um banco de dados SQLite.").arg(where) + engine;
    case SQLITE_CORRUPT:
        return QStringLiteral("O banco de dados %1 está danificado; restaure-o de uma cópia.")
                   .arg(where) +
               engine;
    case SQLITE_NOMEM:
        return QStringLiteral("Faltou memória ao ler o banco de dados %1.").arg(where) + engine;
    case SQLITE_ERROR:
        // The only statement error a user cannot read: a text that ends too soon.
        if (engineText == QLatin1String("incomplete input")) {
            return QStringLiteral("A instrução SQL está incompleta: termina antes de fechar um "
                                  "parêntese, uma expressão ou um bloco BEGIN ... END.") +
                   engine;
        }
        return {};
    default:
        return {};
    }
}

} // namespace platform::data
