#pragma once

#include <QString>

namespace platform::data {

// What a user reads when SQLite fails for a reason outside the statement (the file cannot be
// opened, is locked, the disk is full, an I/O error, ...): in Portuguese, what failed, where
// (the file, its folder, the temporary folder) and why (the system's reason), with SQLite's
// own text in parentheses for support. An error of the statement itself (a syntax error, a
// missing table, a routine's ORA- error) is left as SQLite gave it: empty result.
//   extendedCode: sqlite3_extended_errcode; systemErrno: sqlite3_system_errno;
//   database: the file as the connection names it (a path or an SQLite URI).
QString sqliteFailureText(int extendedCode, int systemErrno, const QString& engineText,
                          const QString& database);

} // namespace platform::data
