#pragma once

#include <QDateTime>
#include <optional>

namespace platform::data {

// The one place where the computer's and the embedded database's clocks are read, so that
// tests can set them. The embedded database has no server of its own: its clock is the
// computer's unless set apart.
class Clock {
public:
    static QDateTime computerNow();
    static QDateTime databaseNow();

    static void setComputerNow(std::optional<QDateTime> fixed);
    static void setDatabaseNow(std::optional<QDateTime> fixed);
};

} // namespace platform::data
