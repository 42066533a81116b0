#pragma once

namespace platform::data {

class SqliteConnection;

// Registers Oracle's built-ins that the portable query texts may use, with Oracle's
// semantics: NVL, TRUNC, TO_CHAR, TO_DATE, TO_NUMBER, SUBSTR, TRIM, UPPER, LOWER, REPLACE,
// ROUND, LPAD, RPAD; LINHA_UNICA, which makes a scalar subquery refuse a second row as
// Oracle and the server do (the server's is in its product schema); and the targets of the
// dialect's rewrites: oracle_sysdate(), oracle_user(), oracle_set_role() (which knows no
// role until the database installs one).
// A text result that comes out empty is null, as in Oracle.
void registerOracleFunctions(SqliteConnection& connection);

} // namespace platform::data
