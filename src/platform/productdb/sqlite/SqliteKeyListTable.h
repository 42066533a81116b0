#pragma once

struct sqlite3;

namespace platform::productdb {

// KORVA.CLAUSULA_IN on the embedded engine: a virtual table whose rows live in the memory of
// one connection. Two connections to the same file never see each other's key lists, and a
// connection's rows vanish when it closes, as a session-private table on a server would.
// Registers the module "korva_clausula_in" on the connection.
void registerKeyListModule(sqlite3* db);

} // namespace platform::productdb
