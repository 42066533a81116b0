#pragma once

#include "SharedDatabase.h"
#include "platform/productdb/demo/DemoGenerator.h"

// The demo plant of 15/12/2026 on the embedded engine, built once for the whole program: the
// report commands read it and never change it.
inline testsupport::TempDatabase& plantaDemo() {
    return testsupport::sharedDatabase(
        testsupport::TestEngine::Sqlite, QStringLiteral("planta-demo"),
        [](testsupport::TempDatabase& db) {
            platform::productdb::DemoOptions opcoes;
            opcoes.today = QDate(2026, 12, 15);
            platform::productdb::generateDemoData(db.connection(), opcoes);
        });
}
