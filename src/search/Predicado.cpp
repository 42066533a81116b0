#include "Predicado.h"

const QStringList& operadoresPesquisa() {
    static const QStringList operadores = {
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return operadores;
}

Comparacao Predicado(const QString& operador, const QString& valor) {
    const QString limpo = valor.trimmed();
    if (operador == QLatin1String("Iniciado")) {
        return {QStringLiteral("LIKE :valor"), limpo + QLatin1Char('%')};
    }
    if (operador == QLatin1String("Finalizado")) {
        return {QStringLiteral("LIKE :valor"), QLatin1Char('%') + limpo};
    }
    if (operador == QLatin1String("Contendo")) {
        return {QStringLiteral("LIKE :valor"), QLatin1Char('%') + limpo + QLatin1Char('%')};
    }
    // Only the fixed operators reach the SQL text.
    const QString fixo = operadoresPesquisa().contains(operador) ? operador : QStringLiteral("=");
    return {fixo + QStringLiteral(" :valor"), limpo};
}

QString identificadorEntreAspas(const QString& nome) {
    QString dobrado = nome;
    dobrado.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + dobrado + QLatin1Char('"');
}

QString expressaoColuna(const QString& nomeCampo, RegraCaixa regra) {
    switch (regra) {
    case RegraCaixa::Maiusculas:
        return QStringLiteral("Upper(%1)").arg(identificadorEntreAspas(nomeCampo));
    case RegraCaixa::Minusculas:
        return QStringLiteral("Lower(%1)").arg(identificadorEntreAspas(nomeCampo));
    case RegraCaixa::Identico:
        return identificadorEntreAspas(nomeCampo);
    }
    return identificadorEntreAspas(nomeCampo);
}

QString valorNaCaixa(const QString& texto, RegraCaixa regra) {
    switch (regra) {
    case RegraCaixa::Maiusculas:
        return texto.toUpper();
    case RegraCaixa::Minusculas:
        return texto.toLower();
    case RegraCaixa::Identico:
        return texto;
    }
    return texto;
}
