#pragma once

// The number format of the library's screens and reports. A machine left in the C or POSIX
// locale (or with none set) made no choice, and would print "3,512.800": the library then
// formats numbers as the plant does, pt-BR ("3.512,800"), as the command line always does. A
// locale the user chose is followed.
namespace LocalPadrao {

// Whether the environment names a locale for numbers: the first of LC_ALL, LC_NUMERIC and LANG
// that is set and not empty, other than C, POSIX or C.<codeset>.
bool escolhidoPeloUsuario();

// pt-BR as the process's default locale when nobody chose one (neither the user nor the host,
// which may have set a default of its own already).
void aplica();

} // namespace LocalPadrao
