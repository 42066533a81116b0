#pragma once

struct sqlite3;

namespace platform::productdb {

// KORVA.CLAUSULA_IN on the embedded engine: a virtual table whose rows live in the memory of
// one connection. Two connections to the same file never see each other's key lists, and a
// connection's rows vanish when it closes, as a session-private table on a server would.
// The table is temp.CLAUSULA_IN (the dialect sends KORVA.CLAUSULA_IN there): writing a table
// of the file's own schema would lock the file, and a read-only or busy file refuses that.
// Registers the module "korva_clausula_in", which files made by older versions still declare
// in their schema, and creates the connection's table.
void installKeyLists(sqlite3* db);

} // namespace platform::productdb
