#pragma once

#include "platform/data/Query.h"
#include "platform/data/Value.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

// The small database routines every screen shares. Each one that touches the database runs
// one statement on Global_Library->DBXConnection with a query of its own, released on every
// way out; database errors travel to the caller unchanged.

// The current company's logo, or none (no row, no logo, not an image, any failure).
std::optional<QImage> CarregaLogotipoEmpresa();

// The result column of the first row whose key column equals the key value, as text (a null
// column gives the empty text, a date the short date format); null when no row matches. Table and
// column names and the extra condition are the calling screen's fixed texts; the key value is
// always bound.
platform::data::Value BuscaValorCampo(const QString& tabela, const QString& campoResultado,
                                      const QString& campoChave, const QString& condicaoExtra,
                                      const platform::data::Value& valorChave);

// A column of the product family's configuration row, in its own type; null without a row.
platform::data::Value LeConfiguracao(const QString& campo);

// The session's current company (null reads as 0).
qint32 EmpresaAtual();

// Replaces every occurrence of a text in each line of a query's SQL, line by line.
void SubstituiTextoSQL(platform::data::Query& consulta, const QString& textoAntigo,
                       const QString& textoNovo);

// Left-to-right, non-overlapping, case-sensitive replacement; an empty old text is never found.
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);

// The database server's local date and time.
QDateTime DataHoraServidor();

// Empties a key list of the session (of the one given, or the library's).
void LimpaClausulaIn(qint32 chave);
void LimpaClausulaIn(platform::data::Connection& conexao, qint32 chave);

// Empties a key list and writes these numbers to it, many to a statement: a list of thousands
// of keys (a whole day's animals) costs a few statements, not one a key.
void EscreveClausulaIn(qint32 chave, const std::vector<double>& numeros);
void EscreveClausulaIn(platform::data::Connection& conexao, qint32 chave,
                       const std::vector<double>& numeros);

// The numbers of a key list of a session, in no particular order.
std::vector<double> LeClausulaIn(platform::data::Connection& conexao, qint32 chave);

// Adds a value to a key list, in the column its kind calls for; other kinds are refused with
// "Tipo de dado inválido!" and nothing is written.
void InsereClausulaIn(qint32 chave, const platform::data::Value& dados);
