#pragma once

#include "platform/data/DataSet.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The one form of every report's CSV files, for the programs that read them: a header of the
// columns as the data set names them; dates "AAAA-MM-DD", or "AAAA-MM-DDThh:mm:ss" in a column
// where some value has a time of day; numbers with a dot, each rounded to its column's scale
// (a sum that SQLite adds in binary floating point, 8986.680000000011, is written 8986.680 in a
// column of scale 3 and never with its noise); null as nothing; a field with a comma, a quote
// or a line end in quotes.
QByteArray csvDoRelatorio(const platform::data::DataSet& dados);
// The same, handed to `escreve` in pieces of about `pedaco` characters as it is made.
void gravaCsv(const platform::data::DataSet& dados,
              const std::function<void(const QByteArray&)>& escreve, qsizetype pedaco = 1 << 20);

// A number as the CSV writes it in a column of the given scale (-1: the column's scale is not
// known, and the number keeps the 12 significant digits a weight or a total ever holds).
QString numeroCsv(double numero, int escala);
