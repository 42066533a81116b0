#pragma once

#include <QStringList>

namespace cli {

// korva-relatorios demo --out FILE [--force] [--seed S] [--scale N] [--empty]
// Creates an embedded product database with the demo plant's data (or only the schema).
int runDemoCommand(const QStringList& arguments);

} // namespace cli
