#include "Clock.h"

namespace platform::data {

namespace {
std::optional<QDateTime> g_computer;
std::optional<QDateTime> g_database;
} // namespace

QDateTime Clock::computerNow() {
    return g_computer ? *g_computer : QDateTime::currentDateTime();
}

QDateTime Clock::databaseNow() {
    return g_database ? *g_database : computerNow();
}

void Clock::setComputerNow(std::optional<QDateTime> fixed) {
    g_computer = std::move(fixed);
}
void Clock::setDatabaseNow(std::optional<QDateTime> fixed) {
    g_database = std::move(fixed);
}

} // namespace platform::data
