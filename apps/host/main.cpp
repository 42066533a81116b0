// korva-host: the host application. It loads the report library, hands it the connection
// text, lets the user pick the company and opens the three reports, as the product's own
// programs do.
#include "AjudaDoHospedeiro.h"
#include "BibliotecaCarregada.h"
#include "JanelaHospedeira.h"
#include "LugarDaDemonstracao.h"
#include "TelaGrafica.h"
#include "TraducoesQt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <cstdio>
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
    QStringList argumentos;
    for (int i = 0; i < argc; ++i) {
        argumentos << QString::fromLocal8Bit(argv[i]);
    }
    // The help and the missing display are told before Qt looks for a display, which it would
    // otherwise abort on, in English.
    if (pedeAjuda(argumentos)) {
        std::fputs(ajudaDoHospedeiro().toUtf8().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!temTelaGrafica(argumentos)) {
        std::fputs("korva-host: as janelas precisam de uma tela gráfica, e esta sessão não tem "
                   "nenhuma (a variável DISPLAY ou WAYLAND_DISPLAY está vazia). Abra-o numa "
                   "sessão gráfica ou com ssh -X; sem tela, os relatórios saem pelo comando "
                   "korva-relatorios. Veja korva-host --help.\n",
                   stderr);
        return 1;
    }

    QApplication app(argc, argv);
    instalaTraducoesDoQt(&app); // Qt's own texts: the dialogs, the parser's errors
    QApplication::setApplicationName(QStringLiteral("korva-host"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korva"));

    QCommandLineParser parser;
    parser.addOptions(opcoesDoHospedeiro());
    parser.process(app);
    const QString caminhoBiblioteca = parser.isSet(QStringLiteral("biblioteca"))
                                          ? parser.value(QStringLiteral("biblioteca"))
                                          : QStringLiteral(KORVA_LIBRARY_NAME);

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
            }
            const QString usuario = parser.isSet(QStringLiteral("user"))
                                        ? parser.value(QStringLiteral("user"))
                                        : QStringLiteral("KORVA");
            texto = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nDEFAULT COMPANY=%3")
                        .arg(servidor, usuario, parser.value(QStringLiteral("empresa")));
            descricao = servidor;
        }
        biblioteca = std::make_unique<BibliotecaCarregada>(caminhoBiblioteca);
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
