#include "DemoCommand.h"
#include "Interrupcao.h"
#include "R13Command.h"
#include "R14Command.h"
#include "R20Command.h"
#include "RastreioCommand.h"
#include "RuntimeFolder.h"
#include "SqlCommand.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>
#include <cstring>
#include <memory>

namespace {

int usage(QTextStream& stream) {
    stream << "Uso: korva-relatorios COMANDO [opções]\n"
              "Comandos:\n"
              "  sql   executa uma instrução SQL no banco e escreve o resultado em CSV\n"
              "  demo  cria o banco do produto com os dados de demonstração\n"
              "  r13   gera o R13 - Mapeamento de Quartos Desossados em PDF\n"
              "  r14   gera o R14 - Mapeamento Expedição Quartos em PDF\n"
              "  r20   gera o R20 - Rastreabilidade - Sintese de Produção (Desossa) em PDF\n"
              "  rastreio  gera o Rastreio de Recolhimento (de um animal, lote, pedido ou nota)\n"
              "Use korva-relatorios COMANDO --help para as opções de cada comando.\n";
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
    cli::interrupcao::instala();
    ensureRuntimeFolder();
    // The report commands run the report windows unseen: they need the widget classes, not
    // a display.
    const bool relatorio =
        argc > 1 && (std::strcmp(argv[1], "r13") == 0 || std::strcmp(argv[1], "r14") == 0 ||
                     std::strcmp(argv[1], "r20") == 0 || std::strcmp(argv[1], "rastreio") == 0);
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
    if (command == QLatin1String("sql")) {
        return cli::runSqlCommand(arguments);
    }
    if (command == QLatin1String("r13")) {
        return cli::runR13Command(arguments);
    }
    if (command == QLatin1String("r14")) {
        return cli::runR14Command(arguments);
    }
    if (command == QLatin1String("r20")) {
        return cli::runR20Command(arguments);
    }
    if (command == QLatin1String("rastreio")) {
        return cli::runRastreioCommand(arguments);
    }
    if (command == QLatin1String("demo")) {
        return cli::runDemoCommand(arguments);
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        QTextStream out(stdout);
        usage(out);
        return 0;
    }
    err << "Comando desconhecido: " << command << '\n';
    return usage(err);
}
