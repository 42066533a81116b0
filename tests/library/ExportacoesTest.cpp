// The library as a host sees it: loaded with dlopen, reached only through its seven exports.
#include "ExportacoesCarregadas.h"
#include "TempDatabase.h"

#include <QString>
#include <gtest/gtest.h>
#include <limits>

namespace {

using testsupport::erroDe;
using Relatorio_t = testsupport::ExportacoesCarregadas::Relatorio_t;

// One load of the library for the whole program, as a host keeps it.
testsupport::ExportacoesCarregadas& biblioteca() {
    static testsupport::ExportacoesCarregadas b;
    return b;
}

class Exportacoes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123"); }
    void SetUp() override {
        db = std::make_unique<testsupport::TempDatabase>(
            testsupport::TempDatabase::Content::ProductSchema);
        db->exec({"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)",
                  "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (2)"});
    }
    std::string conecta(const QString& texto) {
        const QByteArray bytes = texto.toLocal8Bit();
        return erroDe([&] { biblioteca().dbSync(nullptr, nullptr, bytes.constData()); });
    }
    std::unique_ptr<testsupport::TempDatabase> db;
};

TEST_F(Exportacoes, TheLibraryOffersExactlyTheSevenFunctions) {
    auto& b = biblioteca();
    for (void* f : {reinterpret_cast<void*>(b.dbSync), reinterpret_cast<void*>(b.setEmpresa),
                    reinterpret_cast<void*>(b.r13), reinterpret_cast<void*>(b.r14),
                    reinterpret_cast<void*>(b.r20), reinterpret_cast<void*>(b.rastreio),
                    reinterpret_cast<void*>(b.libExit)}) {
        EXPECT_NE(f, nullptr);
    }
    for (const char* interno :
         {"ExibeRelatorio", "_Z14ExibeRelatorioP7QWidgetb", "Global_Library"}) {
        EXPECT_EQ(dlsym(b.handle, interno), nullptr) << interno;
    }
}

TEST_F(Exportacoes, TheConnectionTextIsReadAsTheHostWritesIt) {
    struct Caso {
        QString texto;
        const char* erro; // empty: connects
    };
    const QString servidor = db->connectionText();
    const Caso casos[] = {
        {QStringLiteral("SERVER NAME=%1\r\nUSER NAME=operador\r\nDEFAULT COMPANY=1").arg(servidor),
         ""},
        {QStringLiteral("server name=%1\nuser name=operador").arg(servidor), ""},
        {QStringLiteral("SERVER NAME=%1\rDEFAULT COMPANY=").arg(servidor), ""},
        {QStringLiteral("SERVER NAME=%1\nDEFAULT COMPANY=não é número").arg(servidor),
         "não é o código de uma empresa"},
        {QStringLiteral("SERVER NAME=%1\nDEFAULT COMPANY=7").arg(servidor), "ORA-20001"},
        {QStringLiteral("SERVER NAME =%1").arg(servidor), "Banco de dados não informado"},
        {QStringLiteral("USER NAME=operador"), "Banco de dados não informado"},
        {QStringLiteral("SERVER NAME=sqlite:/nao/existe.db"), "unable to open database file"},
        {QStringLiteral("SERVER NAME=PRODUCAO"), "Oracle"},
    };
    for (const Caso& caso : casos) {
        const std::string erro = conecta(caso.texto);
        if (*caso.erro == '\0') {
            EXPECT_EQ(erro, "") << caso.texto.toStdString();
        } else {
            EXPECT_NE(erro.find(caso.erro), std::string::npos)
                << caso.texto.toStdString() << " -> " << erro;
        }
    }
    EXPECT_EQ(conecta(QStringLiteral("SERVER NAME=%1").arg(servidor)), "")
        << "a failed connection leaves the library usable";
}

TEST_F(Exportacoes, TheCompanyMustExist) {
    ASSERT_EQ(conecta(QStringLiteral("SERVER NAME=%1").arg(db->connectionText())), "");
    EXPECT_EQ(erroDe([] { biblioteca().setEmpresa(2); }), "");
    EXPECT_NE(erroDe([] { biblioteca().setEmpresa(9); }).find("ORA-20001"), std::string::npos);
}

TEST_F(Exportacoes, TheServerSessionIsSetUpTheSameWay) {
    KORVA_REQUIRE_ENGINE(testsupport::TestEngine::Postgres);
    testsupport::TempDatabase servidor(testsupport::TestEngine::Postgres,
                                       testsupport::TempDatabase::Content::ProductSchema);
    servidor.exec({"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)"});
    servidor.openAnotherSession(QStringLiteral("operador"));
    const QString texto = QStringLiteral("SERVER NAME=%1\nUSER NAME=operador\nDEFAULT COMPANY=")
                              .arg(servidor.connectionText());
    EXPECT_EQ(conecta(texto + QStringLiteral("1")), "");
    EXPECT_EQ(erroDe([] { biblioteca().setEmpresa(0); }), "");
    EXPECT_NE(erroDe([] { biblioteca().setEmpresa(5); }).find("ORA-20001"), std::string::npos);
    EXPECT_NE(conecta(texto + QStringLiteral("3")).find("ORA-20001"), std::string::npos);
    EXPECT_NE(
        conecta(QStringLiteral("SERVER NAME=%1 dbname=nao_existe").arg(servidor.connectionText()))
            .find("nao_existe"),
        std::string::npos);
}

// A value that is no company's code is refused before it reaches the database, whose
// session would take it as company 0 (NaN, a text that is no number) or as a code to look up.
TEST_F(Exportacoes, WhatIsNoCompanysCodeIsRefused) {
    const QString servidor = db->connectionText();
    ASSERT_EQ(conecta(QStringLiteral("SERVER NAME=%1").arg(servidor)), "");
    for (const double empresa :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), 1.5, -1.0, 0.25, 1e9, -0.5}) {
        const std::string erro = erroDe([empresa] { biblioteca().setEmpresa(empresa); });
        EXPECT_NE(erro.find("não é o código de uma empresa"), std::string::npos)
            << empresa << " -> " << erro;
    }
    EXPECT_NE(erroDe([] { biblioteca().setEmpresa(999999999); }).find("ORA-20001"),
              std::string::npos)
        << "the largest code is looked up";
    EXPECT_EQ(erroDe([] { biblioteca().setEmpresa(2); }), "") << "the session goes on";

    // One of "1,5" and "1.5" is a fraction in the system's locale, the other no number.
    for (const char* texto : {"abc", "1,5", "1.5", "-2", "NaN", "inf", "2x", "1e10"}) {
        const std::string erro = conecta(QStringLiteral("SERVER NAME=%1\nDEFAULT COMPANY=%2")
                                             .arg(servidor, QString::fromUtf8(texto)));
        EXPECT_NE(erro.find("DEFAULT COMPANY"), std::string::npos) << texto << " -> " << erro;
        EXPECT_NE(erro.find("não é o código de uma empresa"), std::string::npos)
            << texto << " -> " << erro;
    }
    EXPECT_NE(conecta(QStringLiteral("SERVER NAME=sqlite:/nao/existe.db\nDEFAULT COMPANY=abc"))
                  .find("não é o código de uma empresa"),
              std::string::npos)
        << "refused before the database is opened";
    EXPECT_EQ(conecta(QStringLiteral("SERVER NAME=%1\nDEFAULT COMPANY=2").arg(servidor)), "");
}

// Runs last: after LibExit the library refuses until it is loaded again.
TEST_F(Exportacoes, ZLibExitReleasesTheSession) {
    ASSERT_EQ(conecta(QStringLiteral("SERVER NAME=%1").arg(db->connectionText())), "");
    EXPECT_EQ(erroDe([] { biblioteca().libExit(); }), "");
    EXPECT_NE(conecta(QStringLiteral("SERVER NAME=%1").arg(db->connectionText())).find("LibExit"),
              std::string::npos);
}

} // namespace
