#include "Contagem.h"

#include <gtest/gtest.h>

namespace {

// Only one takes the singular: none is plural in Portuguese ("0 páginas").
TEST(Contagem, OnlyOneTakesTheSingular) {
    const std::pair<qint64, const char*> casos[] = {
        {0, "0 páginas"}, {1, "1 página"}, {2, "2 páginas"}, {11, "11 páginas"}};
    for (const auto& [quantidade, esperado] : casos) {
        EXPECT_EQ(cli::contagem(quantidade, "página", "páginas").toStdString(), esperado);
    }
}

} // namespace
