#include "Biblioteca.h"

#include "C_PesquisaGlobal7.h"
#include "C_PesquisaGlobal7Report.h"
#include "CodigoEmpresa.h"
#include "FormatoDataPadrao.h"
#include "LocalPadrao.h"
#include "TextoConexao.h"
#include "TraducoesQt.h"
#include "U_Global_Library.h"
#include "platform/data/Query.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <stdexcept>
#include <utility>

namespace Biblioteca {

namespace {

// The application object the library made when the host had none. Released by LibExit only:
// tearing Qt down in the static destructors of an unloading library crashes.
QApplication* g_aplicacaoPropria = nullptr;
QPointer<QWidget> g_janelaPrincipal;
// Modal screens are already gone when their export returns; the others live until LibExit.
QList<QPointer<QWidget>> g_telas;
// Qt's texts in Portuguese, installed once in whichever application object the screens use,
// before the first of them is made.
QPointer<QTranslator> g_traducoesQt;

void exigeNaoFinalizada() {
    if (Global_Library == nullptr) {
        throw std::runtime_error("A biblioteca já foi finalizada (LibExit): carregue-a de novo.");
    }
}

void garanteAplicacao() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char nome[] = "korva-relatorios";
        static char* argv[] = {nome, nullptr};
        g_aplicacaoPropria = new QApplication(argc, argv);
    } else if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        throw std::runtime_error("A aplicação hospedeira não tem interface gráfica (QApplication): "
                                 "as telas de relatório não podem ser abertas.");
    }
    if (!g_traducoesQt) {
        g_traducoesQt = instalaTraducoesDoQt(QCoreApplication::instance());
    }
}

} // namespace

void inicia() {
    if (Global_Library == nullptr) {
        Global_Library = new TGlobal_Library;
    }
    FormatoDataPadrao::define(QStringLiteral("dd/mm/yyyy"));
    LocalPadrao::aplica();
}

QWidget* janelaPrincipal() {
    garanteAplicacao();
    if (!g_janelaPrincipal) {
        g_janelaPrincipal = new QWidget;
        g_janelaPrincipal->setWindowTitle(QStringLiteral("korva-relatorios"));
    }
    return g_janelaPrincipal;
}

void exigeConectada() {
    exigeNaoFinalizada();
    if (!Global_Library->DBXConnection.isOpen()) {
        throw std::runtime_error("A biblioteca não está conectada ao banco de dados: chame "
                                 "DBSyncXE antes de abrir um relatório.");
    }
}

QWidget* adotaTela(QWidget* tela) {
    g_telas.removeAll(nullptr);
    g_telas << tela;
    return tela;
}

void conecta(const QString& textoConexao) {
    exigeNaoFinalizada();
    janelaPrincipal();
    const TextoConexao texto(textoConexao);
    // A company that the session could not take is refused before anything is opened.
    TGlobal_Library::empresaPadrao(texto.valor(QStringLiteral("DEFAULT COMPANY")));
    auto& conexao = Global_Library->DBXConnection;
    // A second call connects anew with the new text.
    conexao.close();
    conexao.setDatabase(texto.valor(QStringLiteral("SERVER NAME")));
    conexao.setUserName(texto.valor(QStringLiteral("USER NAME")));
    conexao.setPassword(texto.valor(QStringLiteral("PASSWORD")));
    conexao.setParameter(QStringLiteral("DEFAULT COMPANY"),
                         texto.valor(QStringLiteral("DEFAULT COMPANY")));
    conexao.open();
}

void defineEmpresa(double empresa) {
    exigeConectada();
    const double codigo = CodigoEmpresa::exige(empresa, QStringLiteral("A empresa de SetEmpresa"));
    platform::data::Query consulta(&Global_Library->DBXConnection);
    consulta.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    consulta.paramByName(QStringLiteral("empresa")).setAsFloat(codigo);
    consulta.execSql();
}

void finaliza() {
    exigeNaoFinalizada();
    // The screens first: their queries point at the session's connection.
    for (const QPointer<QWidget>& tela : std::exchange(g_telas, {})) {
        delete tela.data();
    }
    liberaF_PesquisaGlobal7();
    liberaF_PesquisaGlobal7Report();
    delete Global_Library;
    Global_Library = nullptr;
    delete g_janelaPrincipal.data();
    delete g_traducoesQt.data(); // uninstalls itself from the host's application
    delete g_aplicacaoPropria;
    g_aplicacaoPropria = nullptr;
}

} // namespace Biblioteca
