// korva-host: the host application. It loads the report library, hands it the connection
// text, lets the user pick the company and opens the three reports, as the product's own
// programs do.
#include "BibliotecaCarregada.h"
#include "JanelaHospedeira.h"
#include "LugarDaDemonstracao.h"
#include "TraducoesQt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <memory>

namespace {

// The demo database, made on first use with the command-line tool.
QString bancoDemonstracao() {
    const LugarDaDemonstracao lugar = lugarDaDemonstracao();
    if (!QFileInfo::exists(lugar.banco)) {
        QProcess processo;
        processo.setProcessChannelMode(QProcess::ForwardedChannels);
        processo.start(lugar.comando,
                       {QStringLiteral("demo"), QStringLiteral("--out"), lugar.banco});
        if (!processo.waitForFinished(-1) || processo.exitCode() != 0) {
            throw std::runtime_error("Não foi possível criar o banco de demonstração.");
        }
    }
    return QFileInfo(lugar.banco).canonicalFilePath();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    instalaTraducoesDoQt(&app); // before the help's texts are made
    QApplication::setApplicationName(QStringLiteral("korva-host"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korva"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Aplicação hospedeira dos relatórios de rastreabilidade."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("db"),
                      QStringLiteral("Banco: sqlite:ARQUIVO ou postgres:CONEXAO (o SERVER NAME)."),
                      QStringLiteral("CONN")});
    parser.addOption(
        {QStringLiteral("user"), QStringLiteral("USER NAME da conexão."), QStringLiteral("NOME")});
    parser.addOption({QStringLiteral("empresa"), QStringLiteral("DEFAULT COMPANY da conexão."),
                      QStringLiteral("N"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("conexao"),
                      QStringLiteral("Arquivo com o texto de conexão inteiro (linhas NOME=VALOR)."),
                      QStringLiteral("ARQUIVO")});
    parser.addOption({QStringLiteral("biblioteca"),
                      QStringLiteral("Caminho da biblioteca de relatórios (padrão: a "
                                     "instalada com o programa)."),
                      QStringLiteral("ARQUIVO"), QStringLiteral(KORVA_LIBRARY_NAME)});
    parser.process(app);

    // Outlives the handler below: a message thrown by the library lives in its code.
    std::unique_ptr<BibliotecaCarregada> biblioteca;
    try {
        QString texto;
        QString descricao;
        if (parser.isSet(QStringLiteral("conexao"))) {
            QFile arquivo(parser.value(QStringLiteral("conexao")));
            if (!arquivo.open(QIODevice::ReadOnly)) {
                throw std::runtime_error("Não foi possível ler o arquivo de conexão.");
            }
            texto = QString::fromLocal8Bit(arquivo.readAll());
            descricao = arquivo.fileName();
        } else {
            QString servidor = parser.value(QStringLiteral("db"));
            if (servidor.isEmpty()) {
                servidor = QStringLiteral("sqlite:") + bancoDemonstracao();
                // The embedded file has no roles: any role password enables it.
                if (qEnvironmentVariableIsEmpty("KORVA_ROLE_PASSWORD")) {
                    qputenv(
                        "KORVA_ROLE_PASSWORD",
                        QByteArray::number(QRandomGenerator::system()->generate64(), 36).toUpper());
                }
            }
            const QString usuario = parser.isSet(QStringLiteral("user"))
                                        ? parser.value(QStringLiteral("user"))
                                        : QStringLiteral("KORVA");
            texto = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nDEFAULT COMPANY=%3")
                        .arg(servidor, usuario, parser.value(QStringLiteral("empresa")));
            descricao = servidor;
        }
        biblioteca =
            std::make_unique<BibliotecaCarregada>(parser.value(QStringLiteral("biblioteca")));
        biblioteca->conecta(texto);
        JanelaHospedeira janela(*biblioteca, descricao,
                                parser.value(QStringLiteral("empresa")).toInt());
        janela.show();
        const int resultado = QApplication::exec();
        return resultado;
    } catch (const std::exception& erro) {
        QMessageBox::critical(nullptr, QStringLiteral("Erro"), QString::fromUtf8(erro.what()));
        return 1;
    }
}
