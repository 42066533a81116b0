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
            installKeyLists(sqlite->handle());
            registerProductRoutines(*sqlite);
        } else if (engine.dialect().engine() == Dialect::Engine::Postgres) {
            // The database sets the same by default; a database made before it did still works.
            engine.executeScript(QStringLiteral(
                "SET search_path = korva, korva_pec, korva_pcp, korva_mat, korva_fis, korva_ven, "
                "korva_fin, oracle, pg_catalog, public"));
        }
    });
}

QString productSchemaScript(Dialect::Engine engine) {
    switch (engine) {
    case Dialect::Engine::Sqlite:
        return QString::fromUtf8(schema::sqlite);
    case Dialect::Engine::Postgres:
        return QString::fromUtf8(schema::postgres);
    case Dialect::Engine::Oracle:
        break;
    }
    throw DatabaseError(QStringLiteral("Não há esquema do banco do produto para este servidor."));
}

void createProductSchema(platform::data::Connection& connection, bool inCallersTransaction) {
    auto& engine = connection.engine();
    const QString script = productSchemaScript(engine.dialect().engine());
    if (inCallersTransaction) {
        engine.executeScript(script);
        return;
    }
    engine.executeScript(QStringLiteral("BEGIN"));
    try {
        engine.executeScript(script);
        engine.executeScript(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            engine.executeScript(QStringLiteral("ROLLBACK"));
        } catch (const DatabaseError&) {
            // A full disk has already rolled the transaction back; its error is the one to
            // report.
        }
        throw;
    }
}

} // namespace platform::productdb
