#include "DemoGenerator.h"

#include "DemoModel.h"
#include "platform/data/Clock.h"
#include "platform/data/Query.h"

#include <stdexcept>

namespace platform::productdb {

namespace {

// A month: the screens look at today, yesterday and the days just before.
constexpr int kDays = 30;

void execute(platform::data::Connection& connection, const QString& sql) {
    platform::data::Query query(&connection);
    query.setSql(sql);
    query.execSql();
}

} // namespace

DemoCounts generateDemoData(platform::data::Connection& connection, const DemoOptions& options) {
    if (options.scale < 1) {
        throw std::invalid_argument("A escala dos dados de demonstração deve ser ao menos 1.");
    }
    const QDate today =
        options.today.isValid() ? options.today : platform::data::Clock::computerNow().date();
    const auto report = [&options](const QString& step) {
        if (options.progress) {
            options.progress(step);
        }
    };

    const bool own = !options.inCallersTransaction;
    if (own) {
        execute(connection, QStringLiteral("BEGIN"));
    }
    try {
        demo::DemoTableWriter out(connection);
        report(QStringLiteral("Cadastros: empresas, linhas, produtos, habilitações e câmaras"));
        demo::Demo run{out,           demo::writeReferenceData(out), {},   options.seed,
                       options.scale, today.addDays(-(kDays - 1)),   today};
        for (QDate day = run.first; day <= today; day = day.addDays(1)) {
            report(QStringLiteral("Dia %1: abate, quarteio, desossa e expedição")
                       .arg(day.toString(QStringLiteral("dd/MM/yyyy"))));
            demo::receiveFromSuppliers(run, day);
            demo::slaughter(run, day);
            demo::processCarcasses(run, day);
            demo::debone(run, day);
            demo::ship(run, day);
            out.flushIfFull();
        }
        out.flush();
        demo::shipReturnedQuarters(run, connection);
        demo::writeSynthesisEdges(run);
        report(QStringLiteral("Gravando"));
        out.flush();
        if (own) {
            execute(connection, QStringLiteral("COMMIT"));
        }
        return DemoCounts{out.rowsPerTable()};
    } catch (...) {
        try {
            if (own) {
                execute(connection, QStringLiteral("ROLLBACK"));
            }
        } catch (...) {
            // The first error is the one worth reporting.
        }
        throw;
    }
}

} // namespace platform::productdb
