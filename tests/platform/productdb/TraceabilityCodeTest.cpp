#include "platform/productdb/TraceabilityCode.h"

#include <gtest/gtest.h>

using platform::productdb::formatTraceabilityCode;
using platform::productdb::reformatTraceabilityCode;

namespace {

TEST(TraceabilityCode, FormatsSifDateAndCompany) {
    const QDateTime day(QDate(2026, 3, 4), QTime(15, 30));
    EXPECT_EQ(formatTraceabilityCode(1, 1234, day), QStringLiteral("1234-04/03/2026-01"));
    EXPECT_EQ(formatTraceabilityCode(12, 56, day), QStringLiteral("0056-04/03/2026-12"));
    EXPECT_EQ(formatTraceabilityCode(std::nullopt, 56, day), QStringLiteral("0056-04/03/2026-00"));
    EXPECT_FALSE(formatTraceabilityCode(1, std::nullopt, day));
    EXPECT_FALSE(formatTraceabilityCode(1, 1234, QDateTime()));
}

TEST(TraceabilityCode, ReformatsBothStoredFormsAndLeavesOthersAsTyped) {
    struct Case {
        std::optional<qint64> company;
        const char* stored;
        std::optional<const char*> expected;
    };
    const Case cases[] = {
        {1, "12340403202607", "1234-04/03/2026-07"},
        {3, "123404032026", "1234-04/03/2026-03"},
        {3, "  123404032026 ", "1234-04/03/2026-03"},
        {3, "LOTE 77/B", "LOTE 77/B"},
        {3, "1234040320", "1234040320"},
        {3, "   ", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto result = reformatTraceabilityCode(c.company, QString::fromUtf8(c.stored));
        if (c.expected) {
            EXPECT_EQ(result, QString::fromUtf8(*c.expected)) << c.stored;
        } else {
            EXPECT_FALSE(result) << c.stored;
        }
    }
}

} // namespace
