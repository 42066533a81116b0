#include "AjudaDoComando.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace cli {

namespace {

// "--db CONEXAO", "-h, --help": the option as it is written on the command line.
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

// A text broken into lines of at most `largura` characters, each after `recuo` blanks but the
// first.
QString quebrada(const QString& texto, qsizetype largura, qsizetype recuo) {
    QStringList linhas;
    QString linha;
    for (const QString& palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!linha.isEmpty() && linha.size() + 1 + palavra.size() > largura) {
            linhas << linha;
            linha.clear();
        }
        linha += (linha.isEmpty() ? QString() : QStringLiteral(" ")) + palavra;
    }
    if (!linha.isEmpty()) {
        linhas << linha;
    }
    return linhas.join(QLatin1Char('\n') + QString(recuo, QLatin1Char(' ')));
}

} // namespace

QString ajudaDoComando(const QString& comando, const LinhaDeComando& linha) {
    constexpr qsizetype kLargura = 79;
    QString uso = QStringLiteral("Uso: korva-relatorios %1 [opções]").arg(comando);
    for (const ArgumentoPosicional& posicional : linha.posicionais) {
        uso += QStringLiteral(" [%1]").arg(posicional.nome);
    }
    QString texto = uso + QLatin1Char('\n') + quebrada(linha.descricao, kLargura, 0) +
                    QLatin1Char('\n');
    std::vector<std::pair<QString, QString>> entradas;
    for (const QCommandLineOption& opcao : linha.opcoes) {
        entradas.emplace_back(escrita(opcao), opcao.description());
    }
    entradas.emplace_back(QStringLiteral("-h, --help"), QStringLiteral("Mostra esta ajuda."));
    qsizetype coluna = 0;
    for (const auto& [nome, descricao] : entradas) {
        coluna = std::max(coluna, nome.size());
    }
    for (const ArgumentoPosicional& posicional : linha.posicionais) {
        coluna = std::max(coluna, posicional.nome.size());
    }
    const qsizetype recuo = coluna + 4;
    const qsizetype largura = std::max<qsizetype>(30, kLargura - recuo);
    if (!linha.posicionais.empty()) {
        texto += QStringLiteral("\nArgumentos:\n");
        for (const ArgumentoPosicional& posicional : linha.posicionais) {
            texto += QStringLiteral("  %1  %2\n")
                         .arg(posicional.nome, -int(coluna))
                         .arg(quebrada(posicional.descricao, largura, recuo));
        }
    }
    texto += QStringLiteral("\nOpções:\n");
    for (const auto& [nome, descricao] : entradas) {
        texto += QStringLiteral("  %1  %2\n")
                     .arg(nome, -int(coluna))
                     .arg(quebrada(descricao, largura, recuo));
    }
    return texto;
}

} // namespace cli
