#pragma once

#include "platform/data/Connection.h"

#include <QDate>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace platform::productdb {

struct DemoOptions {
    quint64 seed = 1;
    int scale = 1; // multiplies the heads slaughtered per day; the month stays a month
    QDate today;   // the day the data is dated from; invalid = the computer's date
    std::function<void(const QString& step)> progress; // optional, called once per phase
    // The rows go into the caller's open transaction, which commits or rolls them back.
    bool inCallersTransaction = false;
};

struct DemoCounts {
    std::vector<std::pair<QString, qint64>> rowsPerTable; // {"KORVA_PEC.REGISTRO_ABATE", n}
};

// Fills an open connection whose database has the product schema and no rows with a month of
// a plant with two companies, in one transaction (its own or the caller's). The same seed, scale
// and day give the same rows with the same keys.
DemoCounts generateDemoData(platform::data::Connection& connection, const DemoOptions& options);

} // namespace platform::productdb
