#pragma once

#include "platform/data/Field.h"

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

// A field the user can search: the column as the engine names it and the type of its values.
struct CampoPesquisa {
    QString nome;
    platform::data::FieldType tipo = platform::data::FieldType::Text;
};

// The column as the text the grid shows, written the same way for every engine so that
// every operator compares the same texts everywhere: a whole number without decimals, any
// other number with the decimals it has and no trailing zeros (a numeric column on the server
// keeps its scale's zeros, the embedded engine may hold 12.0), a date as DD/MM/YYYY with
// HH24:MI:SS when it has a time. Text columns are left as they are.
QString formaTexto(const CampoPesquisa& campo);

// The column expression and the value for a case rule: Upper or Lower of the column's text
// form with the text in the same case, or the text form and the text as typed.
QString expressaoColuna(const CampoPesquisa& campo, RegraCaixa regra);
QString valorNaCaixa(const QString& texto, RegraCaixa regra);
