// A password in a connection text, found as libpq itself reads the text: whatever form or
// escape carries it, libpq would use it.
#include "platform/data/postgres/ConninfoPassword.h"

#include <gtest/gtest.h>

namespace {

TEST(ConninfoPassword, IsFoundInEveryFormLibpqReads) {
    struct Caso {
        const char* conexao;
        bool temSenha;
    };
    const Caso casos[] = {
        {"host=/tmp dbname=korva", false},
        {"host=/tmp dbname=korva password=segredo", true},
        {"host=/tmp dbname=korva PASSWORD = segredo", false}, // libpq's keywords are lower case
        {"host=/tmp password='com espaco'", true},
        {"host=/tmp password=''", false},
        {"postgresql://korva@/korva?host=/tmp", false},
        {"postgresql://korva:segredo@/korva?host=/tmp", true},
        {"postgres://korva:@/korva?host=/tmp", false},
        {"postgresql:///korva?host=/tmp&password=segredo", true},
        {"postgresql:///korva?host=/tmp&%70assword=segredo", true},
        {"postgresql://korva:%73egredo@localhost/korva", true},
        {"host=/tmp dbname=password", false},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(platform::data::conninfoCarriesPassword(QString::fromUtf8(caso.conexao)),
                  caso.temSenha)
            << caso.conexao;
    }
}

} // namespace
