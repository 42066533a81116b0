#include "ConfiguracaoSessao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// AddressSanitizer reserves terabytes of address space for its shadow memory: under it an
// address-space limit stops the child before it starts.
constexpr bool comAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// The role-password file as a user might leave it in a home of its own.
class SenhaPapelDoArquivo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(casa.path()).mkpath(QStringLiteral(".config/korva-relatorios")));
        arquivo = casa.filePath(QStringLiteral(".config/korva-relatorios/role-password"));
    }
    void grava(const QByteArray& conteudo, QFile::Permissions permissoes) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        ASSERT_TRUE(f.setPermissions(permissoes));
    }

    // Reads the password in a child process, so that a FIFO that hangs the read ends with the
    // alarm and a huge file with the memory limit instead of taking the test run with them.
    // The child exits 0 when the read ended as `confere` expects, printing what it got.
    using Confere = std::function<bool(const QString& senha, const QString& erro)>;
    void leNoFilho(const Confere& confere, const char* esperadoNaSaida) {
        EXPECT_EXIT(leESai(QFile::encodeName(casa.path()), confere), ::testing::ExitedWithCode(0),
                    esperadoNaSaida);
    }
    [[noreturn]] static void leESai(const QByteArray& casaDoFilho, const Confere& confere) {
        alarm(60);
        if (!comAddressSanitizer()) {
            const rlimit memoria{512L << 20, 512L << 20};
            setrlimit(RLIMIT_AS, &memoria);
        }
        unsetenv(ConfiguracaoSessao::kVariavelSenhaPapel);
        setenv("HOME", casaDoFilho.constData(), 1);
        QString senha;
        QString erro;
        try {
            senha = ConfiguracaoSessao::senhaPapel();
        } catch (const std::runtime_error& e) {
            erro = QString::fromUtf8(e.what());
        }
        const QByteArray dito = erro.isEmpty() ? QByteArray("senha lida") : erro.toUtf8();
        std::fprintf(stderr, "%s\n", dito.constData());
        std::exit(confere(senha, erro) ? 0 : 1);
    }

    QTemporaryDir casa;
    QString arquivo;
};

const auto recusada = [](const QString& senha, const QString& erro) {
    return senha.isEmpty() && !erro.isEmpty() && !erro.contains(QStringLiteral("SENHA"));
};

TEST_F(SenhaPapelDoArquivo, IsReadOnlyFromASmallRegularFileOfItsOwner) {
    grava("SENHA_DO_ARQUIVO\n", QFile::ReadOwner | QFile::WriteOwner);
    leNoFilho([](const QString& senha,
                 const QString&) { return senha == QStringLiteral("SENHA_DO_ARQUIVO"); },
              "senha lida");

    grava("SENHA_DO_ARQUIVO\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    leNoFilho(recusada, "lido por outros");
}

TEST_F(SenhaPapelDoArquivo, AFifoIsRefusedInsteadOfWaitedOn) {
    ASSERT_EQ(mkfifo(QFile::encodeName(arquivo).constData(), 0600), 0);
    leNoFilho(recusada, "arquivo comum");
}

TEST_F(SenhaPapelDoArquivo, AHugeFileIsRefusedUnread) {
    grava("SENHA_DO_ARQUIVO\n", QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(truncate(QFile::encodeName(arquivo).constData(), 3LL << 30), 0); // sparse: no disk
    leNoFilho(recusada, "grande demais");
}

} // namespace
