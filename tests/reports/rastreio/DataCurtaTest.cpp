// The trace's own reading and writing of "DD/MM/AAAA" says what Qt's format parser says.
#include "DataCurta.h"

#include <gtest/gtest.h>

TEST(DataCurta, ReadsAndWritesWhatQtsFormatDoes) {
    const QString formato = QStringLiteral("dd/MM/yyyy");
    for (QDate d(1999, 1, 1); d <= QDate(2031, 12, 31); d = d.addDays(1)) {
        ASSERT_EQ(dataCurta(d), d.toString(formato));
        ASSERT_EQ(leDataCurta(d.toString(formato)), d);
    }
    EXPECT_EQ(dataCurta(QDate()), QString());
    const char* textos[] = {"29/02/2024", "29/02/2026",  "31/04/2026",  "00/01/2026",
                            "01/13/2026", "1/01/2026",   "01-01-2026",  "aa/bb/cccc",
                            "",           "01/01/2026 ", "01/01/20266", "+1/01/2026"};
    for (const char* t : textos) {
        const QString texto = QString::fromLatin1(t);
        EXPECT_EQ(leDataCurta(texto), QDate::fromString(texto, formato)) << t;
    }
}
