#include "ProductDatabase.h"

#include "ProductRoutines.h"
#include "ProductSchemaText.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/SqliteConnection.h"
#include "sqlite/SqliteKeyListTable.h"
#include "sqlite/SqliteProductRoutines.h"

namespace platform::productdb {

using platform::data::DatabaseError;
using platform::data::Dialect;

void useProductDatabase(platform::data::Connection& connection) {
    connection.setRoutines(productRoutines());
    connection.addSessionSetup([](platform::data::EngineConnection& engine) {
        if (auto* sqlite = dynamic_cast<platform::data::SqliteConnection*>(&engine)) {
            registerKeyListModule(sqlite->handle());
            registerProductRoutines(*sqlite);
        }
    });
}

QString productSchemaScript(Dialect::Engine engine) {
    switch (engine) {
    case Dialect::Engine::Sqlite:
        return QString::fromUtf8(kSqliteSchema);
    default:
        throw DatabaseError(
            QStringLiteral("Não há esquema do banco do produto para este servidor."));
    }
}

void createProductSchema(platform::data::Connection& connection) {
    auto* sqlite = dynamic_cast<platform::data::SqliteConnection*>(&connection.engine());
    if (sqlite == nullptr) {
        throw DatabaseError(
            QStringLiteral("Não há esquema do banco do produto para este servidor."));
    }
    sqlite->executeScript(QStringLiteral("BEGIN"));
    try {
        sqlite->executeScript(productSchemaScript(Dialect::Engine::Sqlite));
        sqlite->executeScript(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite->executeScript(QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace platform::productdb
