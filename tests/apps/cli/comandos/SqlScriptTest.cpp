#include "SqlScript.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlScript, StatementsEndAtTheSqlsOwnSemicolons) {
    struct Caso {
        const char* texto;
        QStringList completas;
        const char* resto;
    };
    const Caso casos[] = {
        {"SELECT 1 A FROM DUAL;\n", {"SELECT 1 A FROM DUAL"}, ""},
        {"-- x;\nSELECT 1 A FROM DUAL;\n", {"SELECT 1 A FROM DUAL"}, ""},
        {"-- x;\n", {}, ""},
        {"SELECT 1 A -- fim;\n", {}, "SELECT 1 A -- fim;\n"},
        {"SELECT 'a;\nb' T FROM DUAL;\n", {"SELECT 'a;\nb' T FROM DUAL"}, ""},
        {"SELECT 'a;\n", {}, "SELECT 'a;\n"},
        {"SELECT 1 \"x;\" FROM DUAL /* ; */;\n", {"SELECT 1 \"x;\" FROM DUAL /* ; */"}, ""},
        {"SELECT 1 FROM DUAL; SELECT 2 FROM DUAL;\n",
         {"SELECT 1 FROM DUAL", "SELECT 2 FROM DUAL"},
         ""},
        {"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1);\n", {}, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1);\n"},
        {"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;\nSELECT 1",
         {"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"},
         "SELECT 1"},
        {";\n", {""}, ""},
    };
    for (const Caso& caso : casos) {
        const cli::SqlScript script = cli::splitStatements(QString::fromUtf8(caso.texto));
        EXPECT_EQ(script.complete, caso.completas) << caso.texto;
        EXPECT_EQ(script.rest, QString::fromUtf8(caso.resto)) << caso.texto;
    }
}

} // namespace
