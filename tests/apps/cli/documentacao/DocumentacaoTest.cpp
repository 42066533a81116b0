// The manual page and the bash completion say what the program itself takes: every command its
// usage lists and every option each command's --help shows, read from the built program.
#include "CliProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString leArquivo(const QString& caminho) {
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return QString::fromUtf8(arquivo.readAll());
}

// The commands as the program's usage lists them.
QStringList comandosDoPrograma() {
    const CliRun ajuda = runCli({QStringLiteral("--help")});
    EXPECT_EQ(ajuda.exitCode, 0);
    QStringList comandos;
    static const QRegularExpression linha(QStringLiteral("^  ([a-z0-9]+)  "),
                                          QRegularExpression::MultilineOption);
    for (auto achado = linha.globalMatch(ajuda.out); achado.hasNext();) {
        comandos << achado.next().captured(1);
    }
    return comandos;
}

// Every long option a command's --help shows, "--help" included.
QStringList opcoesDoComando(const QString& comando) {
    const CliRun ajuda = runCli({comando, QStringLiteral("--help")});
    EXPECT_EQ(ajuda.exitCode, 0) << comando.toStdString();
    QStringList opcoes;
    static const QRegularExpression opcao(QStringLiteral("^  (?:-[a-zA-Z], )?(--[a-z0-9-]+)"),
                                          QRegularExpression::MultilineOption);
    for (auto achado = opcao.globalMatch(ajuda.out); achado.hasNext();) {
        opcoes << achado.next().captured(1);
    }
    return opcoes;
}

// The positional arguments a command's --help shows (their names are capitals: "SQL").
QStringList posicionaisDoComando(const QString& comando) {
    const CliRun ajuda = runCli({comando, QStringLiteral("--help")});
    QStringList posicionais;
    static const QRegularExpression posicional(QStringLiteral("^  ([A-Z][A-Z0-9_]*)  "),
                                               QRegularExpression::MultilineOption);
    for (auto achado = posicional.globalMatch(ajuda.out); achado.hasNext();) {
        posicionais << achado.next().captured(1);
    }
    return posicionais;
}

// What roff prints for a text the page writes with escaped hyphens.
QString emRoff(QString texto) {
    return texto.replace(QLatin1Char('-'), QStringLiteral("\\-"));
}

// The part of the page that documents one command: from its heading to the next.
QString secaoDoComando(const QString& pagina, const QString& comando) {
    const qsizetype inicio = pagina.indexOf(QStringLiteral("\n.SS %1\n").arg(emRoff(comando)));
    if (inicio < 0) {
        return {};
    }
    static const QRegularExpression proximaSecao(QStringLiteral("\n\\.S[SH] "));
    const qsizetype fim = pagina.indexOf(proximaSecao, inicio + 1);
    return pagina.mid(inicio, fim < 0 ? -1 : fim - inicio);
}

TEST(Documentacao, TheManualPageAndTheCompletionHoldEveryCommandAndEveryOption) {
    const QString pagina = leArquivo(QStringLiteral(KORVA_MANUAL_PAGE));
    const QString completacao = leArquivo(QStringLiteral(KORVA_BASH_COMPLETION));
    const QStringList comandos = comandosDoPrograma();
    for (const char* conhecido : {"sql", "demo", "r13", "r14", "r20", "rastreio"}) {
        EXPECT_TRUE(comandos.contains(QLatin1String(conhecido))) << conhecido;
    }
    for (const QString& comando : comandos) {
        const std::string nome = comando.toStdString();
        const QString secao = secaoDoComando(pagina, comando);
        ASSERT_FALSE(secao.isEmpty()) << "the page has no section for " << nome;
        EXPECT_TRUE(
            pagina.contains(QStringLiteral(".B korva\\-relatorios %1\n").arg(emRoff(comando))))
            << "no synopsis for " << nome;
        const qsizetype ramo = completacao.indexOf(QStringLiteral("\n        %1)\n").arg(comando));
        ASSERT_GE(ramo, 0) << "the completion has no branch for " << nome;
        const QString opcoesCompletadas =
            completacao.mid(ramo, completacao.indexOf(QStringLiteral(";;"), ramo) - ramo);
        const QStringList opcoes = opcoesDoComando(comando);
        EXPECT_GE(opcoes.size(), 2) << nome;
        for (const QString& opcao : opcoes) {
            EXPECT_TRUE(secao.contains(QStringLiteral("\\fB%1\\fR").arg(emRoff(opcao))))
                << nome << ": the page lacks " << opcao.toStdString();
            EXPECT_TRUE(opcoesCompletadas.contains(QStringLiteral(" %1 ").arg(opcao)) ||
                        opcoesCompletadas.contains(QStringLiteral(" %1'").arg(opcao)))
                << nome << ": the completion lacks " << opcao.toStdString();
        }
        for (const QString& posicional : posicionaisDoComando(comando)) {
            EXPECT_TRUE(secao.contains(QStringLiteral("\\fI%1\\fR").arg(posicional)))
                << nome << ": the page lacks the argument " << posicional.toStdString();
        }
    }
    EXPECT_EQ(posicionaisDoComando(QStringLiteral("sql")), QStringList{QStringLiteral("SQL")});
    // What no option table says.
    for (const char* parte :
         {".SH \"CÓDIGOS DE SAÍDA\"\n.TP\n.B 0\n", "\n.TP\n.B 1\n", "\n.TP\n.B 2\n",
          ".SH AMBIENTE\n.TP\n.B KORVA_ROLE_PASSWORD\n",
          "\n.I ~/.config/korva\\-relatorios/role\\-password\n", ".SH EXEMPLOS\n",
          "korva\\-relatorios r13 \\-\\-db sqlite:/tmp/d.db \\-\\-sem\\-data\\-abate"}) {
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(parte))) << parte;
    }
    // The name line names the recall trace; the synopsis shows --db as required for every
    // command that needs it; the page points to no page that does not exist; exit status 3.
    EXPECT_TRUE(pagina.contains(QStringLiteral(
        ".SH NOME\nkorva\\-relatorios \\- relatórios de rastreabilidade da desossa (R13, R14, R20) "
        "e rastreio de recolhimento")));
    for (const char* comando : {"sql", "r13", "r14", "r20", "rastreio"}) {
        EXPECT_TRUE(pagina.contains(QStringLiteral(".B korva\\-relatorios %1\n\\fB\\-\\-db\\fR\\~")
                                        .arg(QLatin1String(comando))))
            << comando << ": --db is no optional part of the synopsis";
    }
    EXPECT_FALSE(pagina.contains(QStringLiteral("korva\\-host (1)")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("help\\-all")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("\n.TP\n.B 3\nNada a relatar")));
}

// The page as man shows it: groff reads it without a warning, and the reader sees the options.
TEST(Documentacao, ManShowsThePageWithoutWarnings) {
    QProcess groff;
    groff.start(QStringLiteral("groff"),
                {QStringLiteral("-k"), QStringLiteral("-man"), QStringLiteral("-Tutf8"),
                 QStringLiteral("-ww"), QStringLiteral("-z"), QStringLiteral(KORVA_MANUAL_PAGE)});
    ASSERT_TRUE(groff.waitForFinished(60000));
    EXPECT_EQ(groff.exitCode(), 0);
    EXPECT_EQ(groff.readAllStandardError().toStdString(), "");

    QProcess man;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("MANWIDTH"), QStringLiteral("100"));
    ambiente.insert(QStringLiteral("MAN_KEEP_FORMATTING"), QString());
    man.setProcessEnvironment(ambiente);
    man.start(QStringLiteral("man"),
              {QStringLiteral("-l"), QStringLiteral("-P"), QStringLiteral("cat"),
               QStringLiteral(KORVA_MANUAL_PAGE ".gz")});
    ASSERT_TRUE(man.waitForFinished(60000));
    EXPECT_EQ(man.exitCode(), 0) << man.readAllStandardError().toStdString();
    // man marks bold by overstriking when its output is no terminal: take the marks off.
    QString texto = QString::fromUtf8(man.readAllStandardOutput());
    texto.remove(QRegularExpression(QStringLiteral(".\b")));
    for (const char* visto : {"KORVA-RELATORIOS(1)", "--sem-data-abate", "KORVA_ROLE_PASSWORD",
                              "CÓDIGOS DE SAÍDA", "korva-relatorios demo --out /tmp/d.db"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(visto))) << visto << "\n"
                                                              << texto.left(2000).toStdString();
    }
}

// The completion as bash runs it, from the words typed so far.
QStringList completa(const QStringList& palavras, const QString& pasta = {}) {
    QString script = QStringLiteral("source '%1'\n").arg(QStringLiteral(KORVA_BASH_COMPLETION));
    if (!pasta.isEmpty()) {
        script += QStringLiteral("cd '%1'\n").arg(pasta);
    }
    script += QStringLiteral("COMP_WORDS=(");
    for (const QString& palavra : palavras) {
        script += QStringLiteral("'%1' ").arg(palavra);
    }
    script += QStringLiteral(")\nCOMP_CWORD=%1\n_korva_relatorios\n"
                             "printf '%s\\n' \"${COMPREPLY[@]}\"\n")
                  .arg(palavras.size() - 1);
    QProcess bash;
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    EXPECT_TRUE(bash.waitForFinished(60000));
    EXPECT_EQ(bash.readAllStandardError().toStdString(), "");
    QStringList saida = QString::fromUtf8(bash.readAllStandardOutput())
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    saida.sort();
    return saida;
}

TEST(Documentacao, BashCompletesCommandsOptionsAndTheFilesOfFileOptions) {
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("relatorios")));
    QFile arquivo(pasta.filePath(QStringLiteral("relatorio-antigo.pdf")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const QString k = QStringLiteral("korva-relatorios");
    struct Caso {
        QStringList palavras;
        QStringList esperado;
    };
    const Caso casos[] = {
        {{k, QStringLiteral("r")},
         {QStringLiteral("r13"), QStringLiteral("r14"), QStringLiteral("r20"),
          QStringLiteral("rastreio")}},
        {{k, QStringLiteral("r13"), QStringLiteral("--sem-d")},
         {QStringLiteral("--sem-data-abate")}},
        {{k, QStringLiteral("r20"), QStringLiteral("--sem-d")},
         {QStringLiteral("--sem-data-producao")}},
        {{k, QStringLiteral("sql"), QStringLiteral("--db"), QStringLiteral("x"),
          QStringLiteral("--u")},
         {QStringLiteral("--user")}},
        {{k, QStringLiteral("demo"), QStringLiteral("--f")}, {QStringLiteral("--force")}},
        // A file option completes files and folders, a folder option only folders, and an
        // option with another value nothing.
        {{k, QStringLiteral("r13"), QStringLiteral("--pdf"), QStringLiteral("rel")},
         {QStringLiteral("relatorio-antigo.pdf"), QStringLiteral("relatorios")}},
        {{k, QStringLiteral("r13"), QStringLiteral("--csv"), QStringLiteral("rel")},
         {QStringLiteral("relatorios")}},
        {{k, QStringLiteral("demo"), QStringLiteral("--out"), QStringLiteral("rel")},
         {QStringLiteral("relatorio-antigo.pdf"), QStringLiteral("relatorios")}},
        {{k, QStringLiteral("r13"), QStringLiteral("--linha"), QStringLiteral("")}, {}},
        {{k, QStringLiteral("nao-existe"), QStringLiteral("--")}, {}},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(completa(caso.palavras, pasta.path()), caso.esperado)
            << caso.palavras.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace
