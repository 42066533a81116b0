#include "LeituraOpcoes.h"

#include <QRegularExpression>

namespace cli {

namespace {

// QCommandLineParser names the option at fault only inside its English text.
QString opcaoDoErro(const QString& texto) {
    static const QRegularExpression entreAspas(QStringLiteral("'([^']*)'"));
    return entreAspas.match(texto).captured(1);
}

// A whole number that a numeric field holds exactly.
bool codigoInteiro(const QString& texto) {
    static const QRegularExpression inteiro(QStringLiteral("^[+-]?[0-9]{1,15}$"));
    return inteiro.match(texto).hasMatch();
}

QString comTracos(const QString& nome) {
    return (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
}

QString erroEmPortugues(const QCommandLineParser& opcoes) {
    const QStringList desconhecidas = opcoes.unknownOptionNames();
    if (!desconhecidas.isEmpty()) {
        QStringList nomes;
        for (const QString& nome : desconhecidas) {
            nomes << comTracos(nome);
        }
        return (nomes.size() == 1 ? QStringLiteral("Opção desconhecida: %1.")
                                  : QStringLiteral("Opções desconhecidas: %1."))
            .arg(nomes.join(QStringLiteral(", ")));
    }
    const QString texto = opcoes.errorText();
    const QString opcao = opcaoDoErro(texto);
    if (texto.startsWith(QLatin1String("Missing value"))) {
        return QStringLiteral("Falta o valor da opção %1.").arg(opcao);
    }
    if (texto.startsWith(QLatin1String("Unexpected value"))) {
        return QStringLiteral("A opção %1 não aceita valor.").arg(opcao);
    }
    return QStringLiteral("Opções inválidas: %1").arg(texto);
}

} // namespace

std::optional<int> leOpcoes(QCommandLineParser& opcoes, const QStringList& argumentos,
                            qsizetype maximoPosicionais, const QString& ajuda, QTextStream& out,
                            QTextStream& err) {
    if (!opcoes.parse(argumentos)) {
        err << erroEmPortugues(opcoes) << '\n' << "Use --help para ver as opções do comando.\n";
        err.flush();
        return kErroDeUso;
    }
    if (opcoes.isSet(QStringLiteral("help"))) {
        out << ajuda;
        out.flush();
        return 0;
    }
    // A value given twice would silently lose one of them (a second --pdf, the first file):
    // only the sql console's parameters are meant to repeat.
    for (const QString& nome : opcoes.optionNames()) {
        if (nome != QLatin1String("param") && opcoes.values(nome).size() > 1) {
            err << QStringLiteral("A opção %1 foi dada mais de uma vez; informe-a uma vez só.")
                       .arg(comTracos(nome))
                << '\n';
            err.flush();
            return kErroDeUso;
        }
    }
    const QStringList posicionais = opcoes.positionalArguments();
    if (posicionais.size() > maximoPosicionais) {
        err << QStringLiteral("Argumento inesperado: \"%1\". Um valor com espaços vai entre aspas.")
                   .arg(posicionais.mid(maximoPosicionais).join(QLatin1Char(' ')))
            << '\n';
        err.flush();
        return kErroDeUso;
    }
    return std::nullopt;
}

double codigoDaOpcao(const QCommandLineParser& opcoes, const QString& opcao) {
    const QString texto = opcoes.value(opcao);
    if (!codigoInteiro(texto)) {
        throw ValorRecusado(
            QStringLiteral("Código inválido em --%1: \"%2\" (use um número inteiro).")
                .arg(opcao, texto)
                .toStdString());
    }
    const double codigo = texto.toDouble();
    return codigo == 0 ? 0 : codigo; // "-0" is 0, not a negative zero
}

QStringList codigosDaOpcao(const QCommandLineParser& opcoes, const QString& opcao) {
    const QString texto = opcoes.value(opcao);
    QStringList codigos;
    for (const QString& entrada : texto.split(QLatin1Char(','))) {
        codigos << entrada.trimmed();
        if (!codigoInteiro(codigos.last())) {
            throw ValorRecusado(QStringLiteral("Código inválido em --%1: \"%2\" (use números "
                                               "inteiros separados por vírgula).")
                                    .arg(opcao, texto)
                                    .toStdString());
        }
    }
    return codigos;
}

} // namespace cli
