#pragma once

#include "ExecutorRelatorio.h"
#include "LeituraOpcoes.h"
#include "NumEdit.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <functional>
#include <vector>

// A report command's options as a table of rows that set its window's controls.
namespace cli {

inline bool dada(const QCommandLineParser& opcoes, const char* nome) {
    return opcoes.isSet(QString::fromLatin1(nome));
}
inline QString valor(const QCommandLineParser& opcoes, const char* nome) {
    return opcoes.value(QString::fromLatin1(nome));
}

// What an option's value must be, checked for every option given before any row runs.
enum class ValorDaOpcao {
    Livre,   // a switch, a text, a date (its row checks it)
    Codigo,  // a whole number (codigoDaOpcao)
    Codigos, // whole numbers separated by commas (codigosDaOpcao)
};

// One option of the command and how it sets the window; every row runs, in order, whether
// its option was given or not (the boxes take the window's defaults from their absence).
template <typename Tela> struct OpcaoDaTela {
    const char* nome;
    const char* descricao;
    const char* marcador; // null: a switch
    std::function<void(const QCommandLineParser&, Tela&)> aplica;
    ValorDaOpcao valor = ValorDaOpcao::Livre;
};

template <typename Tela>
std::vector<QCommandLineOption> opcoesDoComando(const std::vector<OpcaoDaTela<Tela>>& tabela) {
    std::vector<QCommandLineOption> opcoes;
    for (const OpcaoDaTela<Tela>& opcao : tabela) {
        opcoes.push_back(opcao.marcador == nullptr
                             ? QCommandLineOption(QString::fromLatin1(opcao.nome),
                                                  QString::fromUtf8(opcao.descricao))
                             : QCommandLineOption(QString::fromLatin1(opcao.nome),
                                                  QString::fromUtf8(opcao.descricao),
                                                  QString::fromUtf8(opcao.marcador)));
    }
    return opcoes;
}

template <typename Tela>
void aplicaOpcoes(const std::vector<OpcaoDaTela<Tela>>& tabela, const QCommandLineParser& opcoes,
                  Tela& tela) {
    // A code that is no whole number is a wrong command line, whatever the window would say of
    // the options before it.
    for (const OpcaoDaTela<Tela>& opcao : tabela) {
        const QString nome = QString::fromLatin1(opcao.nome);
        if (!opcoes.isSet(nome)) {
            continue;
        }
        if (opcao.valor == ValorDaOpcao::Codigo) {
            codigoDaOpcao(opcoes, nome);
        } else if (opcao.valor == ValorDaOpcao::Codigos) {
            codigosDaOpcao(opcoes, nome);
        }
    }
    for (const OpcaoDaTela<Tela>& opcao : tabela) {
        opcao.aplica(opcoes, tela);
    }
}

// A code given as an option, typed into one of the window's numeric fields and left: the
// window checks it. A code the window cleared was unknown to it, and it already said so.
inline void digitaCodigo(TNumEdit* campo, const QCommandLineParser& opcoes, const char* opcao,
                         const std::function<void()>& sair) {
    if (!dada(opcoes, opcao)) {
        return;
    }
    const double codigo = codigoDaOpcao(opcoes, QString::fromLatin1(opcao));
    campo->setValue(codigo);
    executa(sair);
    if (campo->Value() != codigo) {
        throw FiltroRecusado{};
    }
}

} // namespace cli
