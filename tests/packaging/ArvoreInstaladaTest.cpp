// The build installed into a folder of the test's own, as the package lays it out. The scheduled
// reports' service runs as systemd would run it: its unit's command line, taken from the
// installed unit, against the installed files, with the role's password handed over as the
// service's credential.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr const char* kSenha = "SENHADOSERVICO42";

QByteArray leArquivo(const QString& caminho) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

void gravaArquivo(const QString& caminho, const QByteArray& conteudo,
                  QFile::Permissions permissoes = QFile::ReadOwner | QFile::WriteOwner) {
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    arquivo.write(conteudo);
    arquivo.close();
    ASSERT_TRUE(arquivo.setPermissions(permissoes));
}

struct Execucao {
    int status;
    QString err;
};

class ArvoreInstalada : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        raiz = new QTemporaryDir;
        QProcess instalacao;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("DESTDIR"), raiz->path());
        instalacao.setProcessEnvironment(ambiente);
        instalacao.start(QStringLiteral("cmake"),
                         {QStringLiteral("--install"), QStringLiteral(KORVA_BUILD_DIR)});
        ASSERT_TRUE(instalacao.waitForFinished(300000));
        ASSERT_EQ(instalacao.exitCode(), 0) << instalacao.readAllStandardError().toStdString();

        // The unit's command line, its absolute paths taken into the installed tree.
        const QString unidade =
            QString::fromUtf8(leArquivo(raiz->path() + QStringLiteral(KORVA_SERVICE_UNIT)));
        const QRegularExpressionMatch execStart =
            QRegularExpression(QStringLiteral("^ExecStart=(.*)$"),
                               QRegularExpression::MultilineOption)
                .match(unidade);
        ASSERT_TRUE(execStart.hasMatch()) << unidade.toStdString();
        linhaDoServico = new QStringList;
        for (const QString& parte :
             execStart.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            *linhaDoServico << (parte.startsWith(QLatin1Char('/')) ? raiz->path() + parte : parte);
        }
        ASSERT_EQ(linhaDoServico->size(), 2) << execStart.captured(1).toStdString();
        ASSERT_EQ(linhaDoServico->at(1),
                  raiz->path() + QStringLiteral(KORVA_CONFIG_DIR "/agendados.conf"));
        // The unit hands the password over from the root-only file beside the configuration.
        EXPECT_TRUE(unidade.contains(
            QStringLiteral("\nLoadCredential=role-password:" KORVA_CONFIG_DIR "/role-password\n")));

        // A plant dated from today, made by the installed command.
        banco = new QString(raiz->filePath(QStringLiteral("planta.db")));
        QProcess demo;
        demo.start(raiz->path() + QStringLiteral(KORVA_CLI_INSTALLED),
                   {QStringLiteral("demo"), QStringLiteral("--out"), *banco});
        ASSERT_TRUE(demo.waitForFinished(600000));
        ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite() {
        delete banco;
        delete linhaDoServico;
        delete raiz;
    }

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(pastaDosRelatorios()));
        ASSERT_TRUE(QDir().mkpath(credenciais.path()));
        gravaArquivo(credenciais.filePath(QStringLiteral("role-password")),
                     QByteArray(kSenha) + '\n', QFile::ReadOwner);
        gravaArquivo(segredoNoDisco(), QByteArray(kSenha) + '\n');
        configura(QStringLiteral("sqlite:") + *banco);
    }

    QString pastaDosRelatorios() const { return casa.filePath(QStringLiteral("relatorios")); }
    static QString segredoNoDisco() {
        return raiz->path() + QStringLiteral(KORVA_CONFIG_DIR "/role-password");
    }
    void configura(const QString& banco_, const QString& mais = {}) {
        gravaArquivo(raiz->path() + QStringLiteral(KORVA_CONFIG_DIR "/agendados.conf"),
                     QStringLiteral("# teste\nBANCO=%1\nPASTA=%2\nEMPRESA=1\n%3")
                         .arg(banco_, pastaDosRelatorios(), mais)
                         .toUtf8(),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    }

    // As systemd starts it: the credential in its folder, no password in the environment, a
    // home without the user's own password file.
    Execucao executaServico(bool comCredencial = true) {
        QProcess servico;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(QStringLiteral("KORVA_ROLE_PASSWORD"));
        ambiente.insert(QStringLiteral("HOME"), casa.path());
        if (comCredencial) {
            ambiente.insert(QStringLiteral("CREDENTIALS_DIRECTORY"), credenciais.path());
        }
        servico.setProcessEnvironment(ambiente);
        servico.start(linhaDoServico->at(0), linhaDoServico->mid(1));
        EXPECT_TRUE(servico.waitForFinished(600000));
        return {
            servico.exitStatus() == QProcess::NormalExit ? servico.exitCode() : -1,
            QString::fromUtf8(servico.readAllStandardError() + servico.readAllStandardOutput())};
    }
    QStringList relatoriosGravados() const {
        return QDir(pastaDosRelatorios()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    static QTemporaryDir* raiz;
    static QStringList* linhaDoServico;
    static QString* banco;
    QTemporaryDir casa;
    QTemporaryDir credenciais;
};

QTemporaryDir* ArvoreInstalada::raiz = nullptr;
QStringList* ArvoreInstalada::linhaDoServico = nullptr;
QString* ArvoreInstalada::banco = nullptr;

TEST_F(ArvoreInstalada, TheServiceWritesYesterdaysR20AndTheLastWeeksR14NamedByTheirDates) {
    const Execucao execucao = executaServico();
    ASSERT_EQ(execucao.status, 0) << execucao.err.toStdString();
    const QDate ontem = QDate::currentDate().addDays(-1);
    const QString r20 = QStringLiteral("r20-%1.pdf").arg(ontem.toString(Qt::ISODate));
    const QString r14 =
        QStringLiteral("r14-%1_%2.pdf")
            .arg(ontem.addDays(-6).toString(Qt::ISODate), ontem.toString(Qt::ISODate));
    EXPECT_EQ(relatoriosGravados(), (QStringList{r14, r20})) << execucao.err.toStdString();
    for (const QString& nome : {r14, r20}) {
        EXPECT_TRUE(leArquivo(QDir(pastaDosRelatorios()).filePath(nome)).startsWith("%PDF-"))
            << nome.toStdString();
    }
    // The command says what it wrote, for the journal; never the password.
    EXPECT_TRUE(execucao.err.contains(QStringLiteral("R20: "))) << execucao.err.toStdString();
    EXPECT_TRUE(execucao.err.contains(QStringLiteral("R14: "))) << execucao.err.toStdString();
    EXPECT_FALSE(execucao.err.contains(QLatin1String(kSenha)));
}

// The embedded file checks no role password, so the service needs none there; and a week
// without loadings (the plant's loadings moved to 2000 here) is nothing to report, told in the
// journal, not a failure that would mark the service failed every quiet Sunday.
TEST_F(ArvoreInstalada, AQuietWeekIsDoneAndTheEmbeddedFileNeedsNoRolePassword) {
    const QString quieta = raiz->filePath(QStringLiteral("quieta.db"));
    QFile::remove(quieta);
    ASSERT_TRUE(QFile::copy(*banco, quieta));
    QProcess sql;
    sql.start(raiz->path() + QStringLiteral(KORVA_CLI_INSTALLED),
              {QStringLiteral("sql"), QStringLiteral("--db"), QStringLiteral("sqlite:") + quieta,
               QStringLiteral("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET DATA_MOVIMENTACAO = "
                              "TO_DATE('01/01/2000', 'DD/MM/YYYY')")});
    ASSERT_TRUE(sql.waitForFinished(600000));
    ASSERT_EQ(sql.exitCode(), 0) << sql.readAllStandardError().toStdString();
    configura(QStringLiteral("sqlite:") + quieta);
    const Execucao execucao = executaServico(false);
    EXPECT_EQ(execucao.status, 0) << execucao.err.toStdString();
    const QDate ontem = QDate::currentDate().addDays(-1);
    EXPECT_TRUE(execucao.err.contains(
        QStringLiteral("relatorios-agendados: R14 de %1 a %2: nada a relatar")
            .arg(ontem.addDays(-6).toString(QStringLiteral("dd/MM/yyyy")),
                 ontem.toString(QStringLiteral("dd/MM/yyyy")))))
        << execucao.err.toStdString();
    EXPECT_FALSE(execucao.err.contains(QStringLiteral("falhou"))) << execucao.err.toStdString();
    EXPECT_FALSE(relatoriosGravados().join(QLatin1Char(' ')).contains(QStringLiteral("r14-")));
}

// A run that cannot write its reports ends with a failing status, says which report failed and
// how, and leaves nothing in the folder.
TEST_F(ArvoreInstalada, AFailureOfTheServiceIsToldWithItsStatusAndWritesNothing) {
    struct Caso {
        const char* nome;
        std::function<void(ArvoreInstalada&)> prepara;
        bool comCredencial;
        int status;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"a database that is not there",
         [](ArvoreInstalada& t) { t.configura(QStringLiteral("sqlite:/nao-existe/planta.db")); },
         true, 1, "R20 de "},
        {"the role's password file readable by others",
         [](ArvoreInstalada&) {
             gravaArquivo(segredoNoDisco(), QByteArray(kSenha) + '\n',
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
         },
         true, 1, "pode ser lido por outros usuários"},
        {"the role's password file readable by its group",
         [](ArvoreInstalada&) {
             gravaArquivo(segredoNoDisco(), QByteArray(kSenha) + '\n',
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
         },
         true, 1, "pode ser lido por outros usuários"},
        {"a password in the connection",
         [](ArvoreInstalada& t) {
             t.configura(QStringLiteral("postgres:host=srv dbname=korva password=segredo"));
         },
         true, 2, "conexão não pode trazer a senha"},
        {"a password in a connection URI",
         [](ArvoreInstalada& t) {
             t.configura(QStringLiteral("postgres:postgresql://korva:segredo@srv/korva"));
         },
         true, 2, "conexão não pode trazer a senha"},
        // Decided as libpq reads the text: a percent-escaped keyword is still the password.
        {"a password in a URI's parameters, its name percent-escaped",
         [](ArvoreInstalada& t) {
             t.configura(
                 QStringLiteral("postgres:postgresql:///korva?host=/tmp&%70assword=segredo"));
         },
         true, 2, "conexão não pode trazer a senha"},
        {"an empty credential",
         [](ArvoreInstalada& t) {
             gravaArquivo(t.credenciais.filePath(QStringLiteral("role-password")), QByteArray(),
                          QFile::ReadOwner);
         },
         true, 1, "está vazio"},
        {"no database", [](ArvoreInstalada& t) { t.configura(QString()); }, true, 2,
         "informe o banco"},
        {"an unknown setting",
         [](ArvoreInstalada& t) {
             t.configura(QStringLiteral("sqlite:") + *banco, QStringLiteral("PASTAS=/tmp\n"));
         },
         true, 2, "nome desconhecido PASTAS"},
    };
    for (const Caso& caso : casos) {
        SetUp();
        caso.prepara(*this);
        const Execucao execucao = executaServico(caso.comCredencial);
        EXPECT_EQ(execucao.status, caso.status) << caso.nome << "\n" << execucao.err.toStdString();
        EXPECT_TRUE(execucao.err.contains(QString::fromUtf8(caso.mensagem)))
            << caso.nome << "\n"
            << execucao.err.toStdString();
        EXPECT_EQ(relatoriosGravados(), QStringList()) << caso.nome;
        EXPECT_FALSE(execucao.err.contains(QLatin1String(kSenha))) << caso.nome;
    }
}

} // namespace

namespace {

// The installed host, from wherever its tree lies: it loads the library installed beside it
// (its run path), and without arguments makes its demo database with the installed command in
// the user's data folder, never beside the program.
TEST_F(ArvoreInstalada, TheInstalledHostLoadsItsLibraryAndKeepsItsDemoInTheUsersFolder) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer build links its runtime through a run path of its own, which "
                    "the install's rewriting of the host's run path drops; the installed host is "
                    "the release build's, checked here by scripts/test and by check-package";
#endif
#endif
    QProcess hospedeiro;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("KORVA_ROLE_PASSWORD"));
    ambiente.remove(QStringLiteral("LD_LIBRARY_PATH"));
    ambiente.insert(QStringLiteral("HOME"), casa.path());
    ambiente.remove(QStringLiteral("XDG_DATA_HOME"));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    hospedeiro.setProcessEnvironment(ambiente);
    hospedeiro.setProcessChannelMode(QProcess::ForwardedChannels);
    hospedeiro.start(raiz->path() + QStringLiteral(KORVA_HOST_INSTALLED), QStringList());
    ASSERT_TRUE(hospedeiro.waitForStarted());
    const QString demo = casa.filePath(QStringLiteral(".local/share/korva-relatorios/demo.db"));
    const QByteArray biblioteca =
        QFile::encodeName(raiz->path() + QStringLiteral(KORVA_LIBRARY_INSTALLED));
    const QString mapas = QStringLiteral("/proc/%1/maps").arg(hospedeiro.processId());
    bool carregada = false;
    for (int espera = 0; espera < 1200 && !carregada; ++espera) {
        carregada = QFile::exists(demo) && leArquivo(mapas).contains(biblioteca);
        if (!carregada && hospedeiro.waitForFinished(100)) {
            break;
        }
    }
    const bool terminouAntes = hospedeiro.state() == QProcess::NotRunning;
    hospedeiro.kill();
    hospedeiro.waitForFinished();
    EXPECT_FALSE(terminouAntes) << "the host ended: " << hospedeiro.exitCode();
    EXPECT_TRUE(QFile::exists(demo));
    EXPECT_TRUE(carregada) << "the host did not load " << biblioteca.toStdString();
    EXPECT_FALSE(QFile::exists(raiz->filePath(QStringLiteral("demo.db"))));
    EXPECT_FALSE(QFile::exists(raiz->filePath(QStringLiteral("usr/demo.db"))));
}

// Installed under a prefix of its own (no DESTDIR), the tree writes nothing outside it: the
// configuration goes to the prefix's sysconfdir, not to /etc. The manifest cmake keeps lists
// every file it wrote.
TEST(InstalacaoComPrefixo, WritesNothingOutsideThePrefix) {
    QTemporaryDir prefixo;
    QProcess instalacao;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("DESTDIR"));
    instalacao.setProcessEnvironment(ambiente);
    instalacao.start(QStringLiteral("cmake"),
                     {QStringLiteral("--install"), QStringLiteral(KORVA_BUILD_DIR),
                      QStringLiteral("--prefix"), prefixo.path()});
    ASSERT_TRUE(instalacao.waitForFinished(300000));
    ASSERT_EQ(instalacao.exitCode(), 0) << instalacao.readAllStandardError().toStdString();
    const QList<QByteArray> escritos =
        leArquivo(QStringLiteral(KORVA_BUILD_DIR "/install_manifest.txt")).split('\n');
    ASSERT_GT(escritos.size(), 5);
    for (const QByteArray& escrito : escritos) {
        if (!escrito.isEmpty()) {
            EXPECT_TRUE(
                QString::fromLocal8Bit(escrito).startsWith(prefixo.path() + QLatin1Char('/')))
                << escrito.toStdString();
        }
    }
    EXPECT_TRUE(
        QFile::exists(prefixo.filePath(QStringLiteral("etc/korva-relatorios/agendados.conf"))));
}

} // namespace
