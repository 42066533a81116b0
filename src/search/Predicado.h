#pragma once

#include <QString>
#include <QStringList>

// The search rules the search dialogs share: the operators, the case rule and the comparison
// they build. The user's text reaches the database only as the bound parameter :valor.

// "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>", in this order.
const QStringList& operadoresPesquisa();

enum class RegraCaixa { Maiusculas, Minusculas, Identico };

struct Comparacao {
    QString sql;   // the comparison, with the placeholder :valor
    QString valor; // what to bind to it
};

// The comparison of an operator with a value (trimmed of leading and trailing blanks); percent
// signs and underscores the user typed keep their LIKE meaning.
Comparacao Predicado(const QString& operador, const QString& valor);

// A column name as an SQL identifier in double quotes, an inner double quote doubled.
QString identificadorEntreAspas(const QString& nome);

// The column expression and the value for a case rule: Upper or Lower of the column with the
// text in the same case, or the column and the text as typed.
QString expressaoColuna(const QString& nomeCampo, RegraCaixa regra);
QString valorNaCaixa(const QString& texto, RegraCaixa regra);
