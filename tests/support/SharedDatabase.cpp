#include "SharedDatabase.h"

#include <map>
#include <memory>

namespace testsupport {

TempDatabase& sharedDatabase(TestEngine engine, const QString& name,
                             const std::function<void(TempDatabase&)>& fill) {
    static std::map<std::pair<TestEngine, QString>, std::unique_ptr<TempDatabase>> databases;
    auto& db = databases[{engine, name}];
    if (!db) {
        db = std::make_unique<TempDatabase>(engine, TempDatabase::Content::ProductSchema);
        fill(*db);
    }
    return *db;
}

} // namespace testsupport
