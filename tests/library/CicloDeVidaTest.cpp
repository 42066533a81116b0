// Hosts loading, using and unloading the library, each sequence in a process of its own so that
// a crash or an abort shows as a failed exit status: a screen left open when the library is
// unloaded, exports called before DBSyncXE or after LibExit.
#include "ExportacoesCarregadas.h"
#include "TempDatabase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using testsupport::erroDe;
using testsupport::ExportacoesCarregadas;

[[noreturn]] void falha(const std::string& motivo) {
    std::fprintf(stderr, "%s\n", motivo.c_str());
    std::fflush(stderr);
    std::_Exit(2);
}

void conecta(ExportacoesCarregadas& b, const QString& textoConexao) {
    const QByteArray bytes = textoConexao.toLocal8Bit();
    if (const std::string erro = erroDe([&] { b.dbSync(nullptr, nullptr, bytes.constData()); });
        !erro.empty()) {
        falha("DBSyncXE: " + erro);
    }
}

void libExit(ExportacoesCarregadas& b) {
    if (const std::string erro = erroDe(b.libExit); !erro.empty()) {
        falha("LibExit: " + erro);
    }
}

QList<QWidget*> telasR13Visiveis() {
    QList<QWidget*> telas;
    for (QWidget* janela : QApplication::topLevelWidgets()) {
        if (janela->isVisible() && janela->windowTitle().startsWith(QStringLiteral("R13 "))) {
            telas << janela;
        }
    }
    return telas;
}

void abreR13NaoModal(ExportacoesCarregadas& b) {
    if (const std::string erro = erroDe([&] { b.r13(nullptr, 0); }); !erro.empty()) {
        falha("R13: " + erro);
    }
    QCoreApplication::processEvents();
    if (telasR13Visiveis().size() != 1) {
        falha("the R13 screen is not on the screen");
    }
}

using Chamadas = std::vector<std::pair<const char*, std::function<void()>>>;

Chamadas relatoriosEEmpresa(ExportacoesCarregadas& b) {
    struct Relatorio {
        const char* nome;
        ExportacoesCarregadas::Relatorio_t exportacao;
        unsigned char modal;
    };
    const Relatorio relatorios[] = {
        {"R13 modal", b.r13, 1}, {"R13", b.r13, 0},          {"R14", b.r14, 1},
        {"R20", b.r20, 0},       {"Rastreio", b.rastreio, 0}};
    Chamadas chamadas;
    for (const Relatorio& r : relatorios) {
        chamadas.emplace_back(r.nome, [r] { r.exportacao(nullptr, r.modal); });
    }
    chamadas.emplace_back("SetEmpresa", [&b] { b.setEmpresa(1); });
    return chamadas;
}

void recusam(const Chamadas& chamadas, const std::string& esperado) {
    for (const auto& [nome, chamada] : chamadas) {
        if (const std::string erro = erroDe(chamada); erro.find(esperado) == std::string::npos) {
            falha(std::string(nome) + " gave \"" + erro + "\" instead of \"" + esperado + "\"");
        }
    }
}

void telaDeixadaAberta(ExportacoesCarregadas& b, const QString& texto) {
    conecta(b, texto);
    abreR13NaoModal(b);
    libExit(b);
}

void telaFechadaAntes(ExportacoesCarregadas& b, const QString& texto) {
    conecta(b, texto);
    abreR13NaoModal(b);
    for (QWidget* tela : telasR13Visiveis()) {
        tela->close(); // as the user does: the window is hidden, not destroyed
    }
    QCoreApplication::processEvents();
    libExit(b);
}

void chamadasAntesDoDBSyncXE(ExportacoesCarregadas& b, const QString& texto) {
    const QCoreApplication* doHospedeiro = QCoreApplication::instance();
    recusam(relatoriosEEmpresa(b), "não está conectada");
    if (QCoreApplication::instance() != doHospedeiro ||
        (doHospedeiro != nullptr && !QApplication::topLevelWidgets().isEmpty())) {
        falha("a refused export made a window or an application object");
    }
    conecta(b, texto); // the library is still usable
    libExit(b);
}

void chamadasDepoisDoLibExit(ExportacoesCarregadas& b, const QString& texto) {
    conecta(b, texto);
    libExit(b);
    const QByteArray bytes = texto.toLocal8Bit();
    Chamadas chamadas = relatoriosEEmpresa(b);
    chamadas.emplace_back("DBSyncXE", [&] { b.dbSync(nullptr, nullptr, bytes.constData()); });
    chamadas.emplace_back("LibExit", [&] { b.libExit(); });
    recusam(chamadas, "já foi finalizada");
}

struct Sequencia {
    const char* nome;
    bool hospedeiroTemQApplication;
    // What the host does between loading and unloading the library.
    void (*passos)(ExportacoesCarregadas& b, const QString& textoConexao);
};

void PrintTo(const Sequencia& sequencia, std::ostream* saida) {
    *saida << sequencia.nome;
}

const Sequencia sequencias[] = {
    {"ScreenLeftOpen", true, telaDeixadaAberta},
    {"ScreenClosedByTheUserFirst", true, telaFechadaAntes},
    {"ScreenLeftOpenInTheLibrarysOwnApplication", false, telaDeixadaAberta},
    {"CallsBeforeDBSyncXE", true, chamadasAntesDoDBSyncXE},
    {"CallsBeforeDBSyncXEWithoutQApplication", false, chamadasAntesDoDBSyncXE},
    {"CallsAfterLibExit", true, chamadasDepoisDoLibExit},
    {"CallsAfterLibExitWithoutQApplication", false, chamadasDepoisDoLibExit},
};

// What the host's application goes on doing once the library is gone: its own windows, keys
// and posted events.
void entregaEventos() {
    QCoreApplication::processEvents();
    QLineEdit campo;
    campo.show();
    campo.activateWindow();
    campo.setFocus();
    QCoreApplication::processEvents();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&campo, &enter);
    QKeyEvent letra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&campo, &letra);
    QCoreApplication::postEvent(&campo, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    if (campo.text() != QStringLiteral("a")) {
        falha("the host's own field did not get its key");
    }
}

[[noreturn]] void rodaComoHospedeiro(const Sequencia& sequencia) {
    {
        testsupport::TempDatabase db(testsupport::TempDatabase::Content::ProductSchema);
        int argc = 1;
        char nome[] = "hospedeiro";
        char* argv[] = {nome, nullptr};
        std::optional<QApplication> aplicacao;
        if (sequencia.hospedeiroTemQApplication) {
            aplicacao.emplace(argc, argv);
        }
        {
            ExportacoesCarregadas biblioteca;
            sequencia.passos(biblioteca, QStringLiteral("SERVER NAME=%1").arg(db.connectionText()));
            dlclose(biblioteca.handle);
        }
        if (ExportacoesCarregadas::carregada()) {
            falha("dlclose left the library loaded, so its unloading goes untested");
        }
        if (aplicacao) {
            entregaEventos();
        }
    }
    std::exit(0);
}

class CicloDeVida : public ::testing::TestWithParam<Sequencia> {};

TEST_P(CicloDeVida, TheHostGoesOnAfterUnloadingTheLibrary) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
    // The child starts afresh from main: no state of this process leaks into the host's.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(rodaComoHospedeiro(GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Hospedeiros, CicloDeVida, ::testing::ValuesIn(sequencias),
                         [](const ::testing::TestParamInfo<Sequencia>& caso) {
                             return std::string(caso.param.nome);
                         });

} // namespace
