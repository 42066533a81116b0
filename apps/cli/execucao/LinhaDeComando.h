#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <vector>

namespace cli {

// A positional argument a command takes (the sql command's statement).
struct ArgumentoPosicional {
    QString nome;
    QString descricao;
};

// Everything a command accepts on its command line. The command's parser is declared from it,
// and so are the manual page and the shell completion: none of them can name an option the
// command does not take, nor miss one it does.
struct LinhaDeComando {
    QString descricao; // the help's first paragraph
    std::vector<QCommandLineOption> opcoes;
    std::vector<ArgumentoPosicional> posicionais;
};

// Declares --help, the options and the positional arguments on the command's parser.
inline void declara(QCommandLineParser& parser, const LinhaDeComando& linha) {
    parser.setApplicationDescription(linha.descricao);
    parser.addHelpOption();
    for (const QCommandLineOption& opcao : linha.opcoes) {
        parser.addOption(opcao);
    }
    for (const ArgumentoPosicional& posicional : linha.posicionais) {
        parser.addPositionalArgument(posicional.nome, posicional.descricao);
    }
}

} // namespace cli
