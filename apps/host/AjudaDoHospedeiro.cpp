#include "AjudaDoHospedeiro.h"

#include <algorithm>

QList<QCommandLineOption> opcoesDoHospedeiro() {
    return {
        {QStringLiteral("db"),
         QStringLiteral("Banco: sqlite:ARQUIVO ou postgres:CONEXAO (o SERVER NAME da conexão); "
                        "sem ele, o banco de demonstração embutido, criado no primeiro uso."),
         QStringLiteral("CONEXAO")},
        {QStringLiteral("user"), QStringLiteral("USER NAME da conexão (padrão: KORVA)."),
         QStringLiteral("NOME")},
        {QStringLiteral("empresa"), QStringLiteral("DEFAULT COMPANY da conexão."),
         QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("conexao"),
         QStringLiteral("Arquivo com o texto de conexão inteiro (linhas NOME=VALOR)."),
         QStringLiteral("ARQUIVO")},
        {QStringLiteral("biblioteca"),
         QStringLiteral("Caminho da biblioteca de relatórios (padrão: a instalada com o "
                        "programa)."),
         QStringLiteral("ARQUIVO")},
    };
}

namespace {

// "--db CONEXAO", "-h, --help": how the option is written on the command line.
QString escrita(const QCommandLineOption& opcao) {
    QStringList nomes;
    for (const QString& nome : opcao.names()) {
        nomes << (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
    }
    QString texto = nomes.join(QStringLiteral(", "));
    if (!opcao.valueName().isEmpty()) {
        texto += QLatin1Char(' ') + opcao.valueName();
    }
    return texto;
}

} // namespace

QString ajudaDoHospedeiro() {
    QList<QCommandLineOption> opcoes = opcoesDoHospedeiro();
    opcoes << QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                 QStringLiteral("Mostra esta ajuda."));
    qsizetype largura = 0;
    for (const auto& opcao : opcoes) {
        largura = std::max(largura, escrita(opcao).size());
    }
    QString texto = QStringLiteral(
        "Uso: korva-host [opções]\n"
        "Aplicação hospedeira dos relatórios de rastreabilidade: carrega a biblioteca de\n"
        "relatórios, conecta-se ao banco e abre as telas do R13, do R14, do R20 e do rastreio\n"
        "de recolhimento.\n"
        "As janelas precisam de uma tela gráfica (a variável DISPLAY ou WAYLAND_DISPLAY da\n"
        "sessão); sem ela o programa termina com uma mensagem. Os relatórios sem tela: o\n"
        "comando korva-relatorios.\n"
        "\n"
        "Opções:\n");
    for (const auto& opcao : opcoes) {
        QString descricao = opcao.description();
        if (!opcao.defaultValues().isEmpty()) {
            descricao += QStringLiteral(" Padrão: %1.").arg(opcao.defaultValues().join(
                QStringLiteral(", ")));
        }
        texto += QStringLiteral("  %1  %2\n").arg(escrita(opcao), -int(largura)).arg(descricao);
    }
    return texto;
}

bool pedeAjuda(const QStringList& argumentos) {
    return std::any_of(argumentos.begin() + std::min<qsizetype>(1, argumentos.size()),
                       argumentos.end(), [](const QString& a) {
                           return a == QLatin1String("-h") || a == QLatin1String("--help") ||
                                  a == QLatin1String("-?");
                       });
}
