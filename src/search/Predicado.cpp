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

QString formaTexto(const CampoPesquisa& campo) {
    using platform::data::FieldType;
    const QString coluna = identificadorEntreAspas(campo.nome);
    // Formats with a fixed model, because the engines' own conversions differ.
    const auto conformeInteiro = [&coluna](const char* inteiro, const char* fracao) {
        return QStringLiteral("CASE WHEN %1 = TRUNC(%1) THEN TO_CHAR(%1, '%2') "
                              "ELSE TO_CHAR(%1, '%3') END")
            .arg(coluna, QLatin1String(inteiro), QLatin1String(fracao));
    };
    switch (campo.tipo) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64:
    case FieldType::Float64:
    case FieldType::Decimal:
        return conformeInteiro("FM99999999999999999990", "FM99999999999999999990.9999999999");
    case FieldType::DateTime:
        return conformeInteiro("DD/MM/YYYY", "DD/MM/YYYY HH24:MI:SS");
    case FieldType::Boolean:
    case FieldType::Text:
    case FieldType::Blob:
        break;
    }
    return coluna;
}

QString expressaoColuna(const CampoPesquisa& campo, RegraCaixa regra) {
    const QString texto = formaTexto(campo);
    switch (regra) {
    case RegraCaixa::Maiusculas:
        return QStringLiteral("Upper(%1)").arg(texto);
    case RegraCaixa::Minusculas:
        return QStringLiteral("Lower(%1)").arg(texto);
    case RegraCaixa::Identico:
        return texto;
    }
    return texto;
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
