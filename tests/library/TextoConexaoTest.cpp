#include "TextoConexao.h"

#include <gtest/gtest.h>

namespace {

TEST(TextoConexao, ReadsNamesAsTheHostWritesThem) {
    struct Caso {
        const char* texto;
        const char* nome;
        const char* valor;
    };
    const Caso casos[] = {
        {"SERVER NAME=sqlite:/a.db\r\nUSER NAME=korva", "USER NAME", "korva"},
        {"server name=sqlite:/a.db", "SERVER NAME", "sqlite:/a.db"}, // names ignore letter case
        {"SERVER NAME =x", "SERVER NAME", ""},         // a blank before "=" is part of the name
        {"PASSWORD=a=b=c", "PASSWORD", "a=b=c"},       // everything after the first "="
        {"USER NAME= korva ", "USER NAME", " korva "}, // values are not trimmed
        {"A=1\nUSER NAME=primeiro\nUSER NAME=segundo", "USER NAME", "primeiro"},
        {"A=1\rUSER NAME=cr", "USER NAME", "cr"},
        {"A=1\r\n\r\nUSER NAME=crlf\r\n", "USER NAME", "crlf"},
        {"A=1\nUSER NAME=lf", "USER NAME", "lf"},
        {"USER NAME", "USER NAME", ""}, // a line without "=" holds no value
        {"", "DEFAULT COMPANY", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TextoConexao(QString::fromUtf8(c.texto)).valor(QString::fromUtf8(c.nome)),
                  QString::fromUtf8(c.valor))
            << c.texto;
    }
}

} // namespace
