#include "ExibeRelatorio.h"

#include "ExecucaoModal.h"
#include "ServicoMensagens.h"
#include "TempDatabase.h"
#include "U_Global_Library.h"
#include "platform/data/Clock.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

using platform::data::Clock;

namespace {

// A connected session whose database clock is fixed, a message recorder and a modal runner
// that notes which screen it ran.
class ExibeRelatorioTeste : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
        db = std::make_unique<testsupport::TempDatabase>(
            testsupport::TempDatabase::Content::ProductSchema);
        Global_Library = new TGlobal_Library;
        Global_Library->DBXConnection.setDatabase(db->connectionText());
        Global_Library->DBXConnection.open();
        ServicoMensagens::substitui([this](TipoMensagem tipo, const QString& texto, QWidget*) {
            mensagens << QStringLiteral("%1:%2").arg(static_cast<int>(tipo)).arg(texto);
        });
        ExecucaoModal::substitui([this](QWidget* janela) { executadas << janela->objectName(); });
        Clock::setDatabaseNow(servidor);
    }
    void TearDown() override {
        Clock::setDatabaseNow(std::nullopt);
        Clock::setComputerNow(std::nullopt);
        ServicoMensagens::substitui({});
        ExecucaoModal::substitui({});
        delete Global_Library;
        Global_Library = nullptr;
    }

    // A new screen, watched so the test knows whether it was destroyed.
    QPointer<QWidget> tela(const char* nome) {
        auto* janela = new QWidget;
        janela->setObjectName(QString::fromUtf8(nome));
        return janela;
    }

    const QDateTime servidor{QDate(2026, 12, 15), QTime(12, 0, 0)};
    std::unique_ptr<testsupport::TempDatabase> db;
    QStringList mensagens;
    QStringList executadas;
};

TEST_F(ExibeRelatorioTeste, ModalOpensWithinThreeHoursAndDestroysTheScreenEitherWay) {
    struct Caso {
        qint64 localMenosServidor; // seconds
        bool abre;
    };
    const Caso casos[] = {{0, true},
                          {3 * 3600, true},
                          {-3 * 3600, true},
                          {3 * 3600 + 1, false},
                          {-3 * 3600 - 1, false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.localMenosServidor);
        mensagens.clear();
        executadas.clear();
        Clock::setComputerNow(servidor.addSecs(caso.localMenosServidor));
        QPointer<QWidget> janela = tela("R13");
        ExibeRelatorio(janela, true);
        EXPECT_TRUE(janela.isNull()) << "a modal screen is destroyed before returning";
        if (caso.abre) {
            EXPECT_EQ(executadas, QStringList{QStringLiteral("R13")});
            EXPECT_TRUE(mensagens.isEmpty());
        } else {
            EXPECT_TRUE(executadas.isEmpty());
            EXPECT_EQ(mensagens,
                      QStringList{QStringLiteral("0:Data/hora do servidor é muito diferente do "
                                                 "computador local.")});
        }
    }
}

TEST_F(ExibeRelatorioTeste, NonModalOpensAtOnceWithoutTheClockCheck) {
    Clock::setComputerNow(servidor.addDays(2));
    QPointer<QWidget> primeira = tela("A");
    QPointer<QWidget> segunda = tela("B");
    ExibeRelatorio(primeira, false);
    ExibeRelatorio(segunda, false);
    ASSERT_FALSE(primeira.isNull());
    ASSERT_FALSE(segunda.isNull());
    EXPECT_TRUE(primeira->isVisible());
    EXPECT_TRUE(segunda->isVisible());
    EXPECT_TRUE(mensagens.isEmpty());
    delete primeira.data();
    delete segunda.data();
}

TEST_F(ExibeRelatorioTeste, AFailedClockQueryDestroysTheScreenAndTravelsOn) {
    Global_Library->DBXConnection.close();
    QPointer<QWidget> janela = tela("R14");
    EXPECT_ANY_THROW(ExibeRelatorio(janela, false));
    EXPECT_TRUE(janela.isNull());
    EXPECT_TRUE(executadas.isEmpty());
}

} // namespace
