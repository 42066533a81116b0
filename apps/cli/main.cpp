#include "DemoCommand.h"
#include "SqlCommand.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

int usage(QTextStream& stream) {
    stream << "Uso: korva-relatorios COMANDO [opções]\n"
              "Comandos:\n"
              "  sql   executa uma instrução SQL no banco e escreve o resultado em CSV\n"
              "  demo  cria o banco do produto com os dados de demonstração\n"
              "Use korva-relatorios COMANDO --help para as opções de cada comando.\n";
    stream.flush();
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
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
