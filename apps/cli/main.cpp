#include "Comandos.h"
#include "RuntimeFolder.h"
#include "platform/output/Interruption.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

int usage(QTextStream& stream) {
    stream << "Uso: korva-relatorios COMANDO [opções]\n"
              "Comandos:\n";
    qsizetype largura = 0;
    for (const cli::Comando& comando : cli::comandos()) {
        largura = std::max(largura, qsizetype(std::strlen(comando.nome)));
    }
    for (const cli::Comando& comando : cli::comandos()) {
        stream << QStringLiteral("  %1  %2\n")
                      .arg(QString::fromLatin1(comando.nome), -int(largura))
                      .arg(QString::fromUtf8(comando.resumo));
    }
    stream << "Use korva-relatorios COMANDO --help para as opções de cada comando.\n";
    stream.flush();
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // The C library reads the local zone's file again at every local time conversion unless
    // TZ names it; a report converts thousands of dates. The same zone, read once.
    if (qEnvironmentVariableIsEmpty("TZ")) {
        qputenv("TZ", ":/etc/localtime");
    }
    platform::output::interruption::install();
    ensureRuntimeFolder();
    // The report commands run the report windows unseen: they need the widget classes, not
    // a display.
    const cli::Comando* chamado =
        argc > 1 ? cli::comandoChamado(QString::fromLocal8Bit(argv[1])) : nullptr;
    const bool relatorio = chamado != nullptr && chamado->abreTelas;
    std::unique_ptr<QCoreApplication> app;
    if (relatorio) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app = std::make_unique<QApplication>(argc, argv);
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("korva-relatorios"));
    QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (arguments.size() < 2) {
        return usage(err);
    }
    const QString command = arguments.takeAt(1);
    if (chamado != nullptr) {
        return chamado->executa(arguments);
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        QTextStream out(stdout);
        usage(out);
        return 0;
    }
    err << "Comando desconhecido: " << command << '\n';
    return usage(err);
}
