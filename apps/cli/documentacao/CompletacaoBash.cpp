#include "CompletacaoBash.h"

#include <QStringList>

namespace cli {

namespace {

QString comTracos(const QString& nome) {
    return (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
}

// One branch of the script's case: the command's options, those that take a value, and among
// these the ones whose value is a file or a folder (by the value's name in the table).
QString ramoDoComando(const Comando& comando) {
    // What the parser's help option adds to every command.
    QStringList opcoes{QStringLiteral("-h"), QStringLiteral("--help"),
                       QStringLiteral("--help-all")};
    QStringList comValor;
    QStringList arquivos;
    QStringList pastas;
    for (const QCommandLineOption& opcao : comando.linha().opcoes) {
        const QString valor = opcao.valueName().toLower();
        for (const QString& nome : opcao.names()) {
            opcoes << comTracos(nome);
            if (!valor.isEmpty()) {
                comValor << comTracos(nome);
            }
            if (valor == QLatin1String("arquivo")) {
                arquivos << comTracos(nome);
            } else if (valor == QLatin1String("pasta")) {
                pastas << comTracos(nome);
            }
        }
    }
    return QStringLiteral("        %1)\n"
                          "            opcoes='%2'\n"
                          "            com_valor=' %3 '\n"
                          "            arquivos=' %4 '\n"
                          "            pastas=' %5 '\n"
                          "            ;;\n")
        .arg(QString::fromLatin1(comando.nome), opcoes.join(QLatin1Char(' ')),
             comValor.join(QLatin1Char(' ')), arquivos.join(QLatin1Char(' ')),
             pastas.join(QLatin1Char(' ')));
}

} // namespace

QString completacaoBash(const std::vector<Comando>& comandos) {
    QStringList nomes;
    QString ramos;
    for (const Comando& comando : comandos) {
        nomes << QString::fromLatin1(comando.nome);
        ramos += ramoDoComando(comando);
    }
    return QStringLiteral(
               "# bash completion for korva-relatorios, generated at build time from the "
               "command's option tables.\n"
               "_korva_relatorios() {\n"
               "    local atual=${COMP_WORDS[COMP_CWORD]}\n"
               "    local anterior=${COMP_WORDS[COMP_CWORD-1]}\n"
               "    COMPREPLY=()\n"
               "    if ((COMP_CWORD == 1)); then\n"
               "        mapfile -t COMPREPLY < <(compgen -W '%1 --help' -- \"$atual\")\n"
               "        return\n"
               "    fi\n"
               "    local opcoes='' com_valor='' arquivos='' pastas=''\n"
               "    case ${COMP_WORDS[1]} in\n"
               "%2"
               "        *) return ;;\n"
               "    esac\n"
               "    if [[ $com_valor == *\" $anterior \"* ]]; then\n"
               "        if [[ $arquivos == *\" $anterior \"* ]]; then\n"
               "            compopt -o filenames 2>/dev/null\n"
               "            mapfile -t COMPREPLY < <(compgen -f -- \"$atual\")\n"
               "        elif [[ $pastas == *\" $anterior \"* ]]; then\n"
               "            compopt -o filenames 2>/dev/null\n"
               "            mapfile -t COMPREPLY < <(compgen -d -- \"$atual\")\n"
               "        fi\n"
               "        return\n"
               "    fi\n"
               "    mapfile -t COMPREPLY < <(compgen -W \"$opcoes\" -- \"$atual\")\n"
               "}\n"
               "complete -F _korva_relatorios korva-relatorios\n")
        .arg(nomes.join(QLatin1Char(' ')), ramos);
}

} // namespace cli
