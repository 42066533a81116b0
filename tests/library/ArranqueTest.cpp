// What the library's start-up sets for the whole process, seen by a host that loads it with
// dlopen, each case in a process of its own started afresh from main (its environment, its Qt
// state): Qt's own dialogs in Portuguese, and the plant's number format when the machine's
// locale is C or POSIX (nobody chose one) while a locale the user chose is still followed.
#include "ExportacoesCarregadas.h"
#include "TempDatabase.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using testsupport::erroDe;
using testsupport::ExportacoesCarregadas;

[[noreturn]] void falha(const QString& motivo) {
    std::fprintf(stderr, "%s\n", motivo.toUtf8().constData());
    std::fflush(stderr);
    std::_Exit(2);
}

void confere(const QString& visto, const QString& esperado, const char* oque) {
    if (visto != esperado) {
        falha(QStringLiteral("%1: \"%2\" instead of \"%3\"")
                  .arg(QString::fromLatin1(oque), visto, esperado));
    }
}

// Loads the library (with or without an application object of the host's own), connects it and
// checks what Qt's standard texts read then.
[[noreturn]] void textosDoQtAposOArranque(bool hospedeiroTemQApplication) {
    {
        testsupport::TempDatabase db(testsupport::TempDatabase::Content::ProductSchema);
        int argc = 1;
        char nome[] = "hospedeiro";
        char* argv[] = {nome, nullptr};
        std::optional<QApplication> aplicacao;
        if (hospedeiroTemQApplication) {
            aplicacao.emplace(argc, argv);
        }
        ExportacoesCarregadas biblioteca;
        const QByteArray texto = QStringLiteral("SERVER NAME=%1").arg(db.connectionText()).toUtf8();
        if (const std::string erro =
                erroDe([&] { biblioteca.dbSync(nullptr, nullptr, texto.constData()); });
            !erro.empty()) {
            falha(QStringLiteral("DBSyncXE: ") + QString::fromStdString(erro));
        }
        {
            // Gone before LibExit, which may take the application object with it.
            QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                    QDialogButtonBox::Close);
            confere(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"),
                    "Cancel button");
            confere(botoes.button(QDialogButtonBox::Close)->text(), QStringLiteral("Fechar"),
                    "Close button");
        }
        confere(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"),
                "the print dialog's title");
        confere(QCoreApplication::translate("QPrintDialog", "&Print"), QStringLiteral("&Imprimir"),
                "the print dialog's button");
        if (const std::string erro = erroDe(biblioteca.libExit); !erro.empty()) {
            falha(QStringLiteral("LibExit: ") + QString::fromStdString(erro));
        }
    }
    std::exit(0);
}

TEST(Arranque, QtsOwnTextsArePortugueseAfterTheLibrarysStartUp) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool hospedeiroTemQApplication : {true, false}) {
        SCOPED_TRACE(hospedeiroTemQApplication ? "the host's application"
                                               : "the library's own application");
        EXPECT_EXIT(textosDoQtAposOArranque(hospedeiroTemQApplication),
                    ::testing::ExitedWithCode(0), "");
    }
}

// The number the host shows after loading the library, in the locale its default then is.
[[noreturn]] void numeroAposCarregar(const char* esperado) {
    {
        int argc = 1;
        char nome[] = "hospedeiro";
        char* argv[] = {nome, nullptr};
        QApplication aplicacao(argc, argv);
        ExportacoesCarregadas biblioteca;
        confere(QLocale().toString(3512.8, 'f', 3), QString::fromUtf8(esperado), "3512.8");
        if (const std::string erro = erroDe(biblioteca.libExit); !erro.empty()) {
            falha(QStringLiteral("LibExit: ") + QString::fromStdString(erro));
        }
    }
    std::exit(0);
}

TEST(Arranque, NumbersFollowThePlantWhenNobodyChoseALocaleAndTheUserOtherwise) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Caso {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        const char* esperado;
    };
    const Caso casos[] = {
        {nullptr, nullptr, nullptr, "3.512,800"},
        {nullptr, nullptr, "C", "3.512,800"},
        {nullptr, nullptr, "C.UTF-8", "3.512,800"},
        {"POSIX", nullptr, "en_US.UTF-8", "3.512,800"},
        {"", "", "POSIX", "3.512,800"},
        {nullptr, nullptr, "en_US.UTF-8", "3,512.800"},
        {nullptr, "en_US.UTF-8", "C", "3,512.800"},
        {"en_US.UTF-8", nullptr, "C", "3,512.800"},
        {nullptr, nullptr, "pt_BR.UTF-8", "3.512,800"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string("LC_ALL=") + (caso.lcAll ? caso.lcAll : "(none)") +
                     " LC_NUMERIC=" + (caso.lcNumeric ? caso.lcNumeric : "(none)") +
                     " LANG=" + (caso.lang ? caso.lang : "(none)"));
        for (const auto& [variavel, valor] :
             {std::pair{"LC_ALL", caso.lcAll}, std::pair{"LC_NUMERIC", caso.lcNumeric},
              std::pair{"LANG", caso.lang}}) {
            if (valor == nullptr) {
                qunsetenv(variavel);
            } else {
                qputenv(variavel, valor);
            }
        }
        EXPECT_EXIT(numeroAposCarregar(caso.esperado), ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
