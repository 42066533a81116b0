// Query texts: the tokenizer must give the text back unchanged, the parameter list must build,
// and every engine's dialect must rewrite it without failing.
#include "platform/data/Dialect.h"
#include "platform/data/Query.h"
#include "platform/data/SqlTokenizer.h"

#include <cstddef>
#include <cstdint>

using namespace platform::data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<SqlToken> tokens = tokenizeSql(sql);
    if (joinTokens(tokens) != sql) {
        __builtin_trap(); // the split must be lossless
    }
    Query query;
    query.setSql(sql);
    (void)query.params();
    static const std::vector<RoutineName> rotinas{
        {QStringLiteral("KORVA.PKG_KORVA.GET_EMPRESA"), true},
        {QStringLiteral("KORVA.PKG_KORVA.SET_EMPRESA"), false},
        {QStringLiteral("KORVA.SET_NLS_PARAMETERS"), true}};
    for (const Dialect::Engine engine :
         {Dialect::Engine::Oracle, Dialect::Engine::Sqlite, Dialect::Engine::Postgres}) {
        (void)Dialect::create(engine, rotinas)->rewrite(sql);
    }
    return 0;
}
