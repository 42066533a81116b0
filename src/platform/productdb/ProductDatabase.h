#pragma once

#include "platform/data/Connection.h"

namespace platform::productdb {

// Makes a connection speak to the product database: the routines' names for the dialect and,
// on the embedded engine, the routines and the session's key lists installed on every session.
// Call before open().
void useProductDatabase(platform::data::Connection& connection);

// The schema script of an engine.
QString productSchemaScript(platform::data::Dialect::Engine engine);

// Creates every object of the product database on an open connection to an empty database, in
// a transaction of its own, or in the caller's when `inCallersTransaction` (the caller commits
// it with more work, or rolls all of it back).
void createProductSchema(platform::data::Connection& connection, bool inCallersTransaction = false);

} // namespace platform::productdb
