#pragma once

#include <QString>

// What the session takes as its company: a company's code, a whole number from 1 to
// 999 999 999, or 0 for none. Anything else would be taken silently by the database (NaN as
// company 0) or looked up as a code no company has, so it is refused before it gets there.
namespace CodigoEmpresa {

// Throws std::runtime_error naming `origem` (where the value came from) when the value is no
// company's code.
double exige(double empresa, const QString& origem);

// "DEFAULT COMPANY" of a connection: empty is 0; otherwise a number written with the locale's
// decimal separator that is a company's code, or std::runtime_error.
double doTexto(const QString& texto);

} // namespace CodigoEmpresa
