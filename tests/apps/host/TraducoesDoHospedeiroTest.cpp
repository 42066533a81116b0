// The host program speaks Portuguese from its start: its help, written from its options, needs
// no display, and a session without one is told so in Portuguese rather than by Qt's abort.
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Execucao {
    int status = -1; // -1: ended by a signal (Qt's abort without a display)
    QString saida;
    QString erros;
};

// The host run with `argumentos`, with or without a display (none: no X11 or Wayland display
// and no platform chosen, as over a plain ssh).
Execucao executaHospedeiro(const QStringList& argumentos, bool comTela) {
    QProcess hospedeiro;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* variavel : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        ambiente.remove(QString::fromLatin1(variavel));
    }
    if (comTela) {
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    hospedeiro.setProcessEnvironment(ambiente);
    hospedeiro.start(QStringLiteral(KORVA_HOST_PATH), argumentos);
    EXPECT_TRUE(hospedeiro.waitForFinished(60000));
    return {hospedeiro.exitStatus() == QProcess::NormalExit ? hospedeiro.exitCode() : -1,
            QString::fromUtf8(hospedeiro.readAllStandardOutput()),
            QString::fromUtf8(hospedeiro.readAllStandardError())};
}

TEST(Hospedeiro, TheHelpIsPortugueseWithOrWithoutADisplay) {
    struct Caso {
        const char* nome;
        QStringList argumentos;
        bool comTela;
    };
    const Caso casos[] = {
        {"--help, no display", {QStringLiteral("--help")}, false},
        {"-h after an option, no display",
         {QStringLiteral("--db"), QStringLiteral("sqlite:x.db"), QStringLiteral("-h")},
         false},
        {"--help, offscreen", {QStringLiteral("--help")}, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Execucao e = executaHospedeiro(caso.argumentos, caso.comTela);
        EXPECT_EQ(e.status, 0) << e.erros.toStdString();
        for (const char* esperado :
             {"Uso: korva-host [opções]", "Opções:", "--db CONEXAO", "--empresa N",
              "Padrão: 1.", "-h, --help", "Mostra esta ajuda.", "precisam de uma tela gráfica"}) {
            EXPECT_TRUE(e.saida.contains(QString::fromUtf8(esperado)))
                << esperado << "\n" << e.saida.toStdString();
        }
        for (const char* ingles : {"Usage:", "Options:", "Displays", "qt.qpa"}) {
            EXPECT_FALSE((e.saida + e.erros).contains(QString::fromUtf8(ingles)))
                << ingles << "\n" << (e.saida + e.erros).toStdString();
        }
    }
}

// Without a display the windows cannot open: a message in Portuguese and exit 1, never Qt's
// abort (status 134) with its English text.
TEST(Hospedeiro, WithoutADisplayItSaysSoInPortuguese) {
    for (const QStringList& argumentos :
         {QStringList{}, QStringList{QStringLiteral("--db"), QStringLiteral("sqlite:nada.db")}}) {
        SCOPED_TRACE(argumentos.join(QLatin1Char(' ')).toStdString());
        const Execucao e = executaHospedeiro(argumentos, false);
        EXPECT_EQ(e.status, 1);
        EXPECT_TRUE(e.erros.contains(QStringLiteral("precisam de uma tela gráfica")))
            << e.erros.toStdString();
        EXPECT_FALSE(e.erros.contains(QStringLiteral("qt.qpa"))) << e.erros.toStdString();
    }
}

} // namespace
