#include "Interrupcao.h"

#include "platform/data/StatementCanceller.h"

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <stdexcept>
#include <unistd.h>

namespace cli::interrupcao {

namespace {

struct Registro {
    std::atomic<bool> ativo{false};
    bool ocupado = false; // taken by the program (the handler reads only `ativo`)
    Tipo tipo = Tipo::Arquivo;
    int pasta = AT_FDCWD;
    char nome[PATH_MAX] = {};
};

std::array<Registro, 32> g_registros;
std::atomic<platform::data::StatementCanceller*> g_cancelador{nullptr};
std::atomic<int> g_cancelando{0};
std::atomic<bool> g_segurando{false};
std::atomic<int> g_pendente{0};

// The name with a suffix, in a buffer of the caller's: no allocation in a signal handler.
bool comSufixo(char (&destino)[PATH_MAX + 16], const char* nome, const char* sufixo) {
    const size_t n = std::strlen(nome);
    const size_t m = std::strlen(sufixo);
    if (n + m >= sizeof destino) {
        return false;
    }
    std::memcpy(destino, nome, n);
    std::memcpy(destino + n, sufixo, m + 1);
    return true;
}

[[noreturn]] void encerra(int sinal) {
    g_cancelando.fetch_add(1);
    if (platform::data::StatementCanceller* cancelador = g_cancelador.load()) {
        cancelador->cancel();
    }
    for (Registro& r : g_registros) {
        if (r.ativo.load() && r.tipo == Tipo::Arquivo) {
            char nome[PATH_MAX + 16];
            for (const char* sufixo : {"", "-journal", "-wal", "-shm"}) {
                if (comSufixo(nome, r.nome, sufixo)) {
                    unlinkat(r.pasta, nome, 0);
                }
            }
        }
    }
    // A folder made inside another made one is registered after it: the inner goes first.
    for (auto r = g_registros.rbegin(); r != g_registros.rend(); ++r) {
        if (r->ativo.load() && r->tipo == Tipo::Pasta) {
            unlinkat(r->pasta, r->nome, AT_REMOVEDIR);
        }
    }
    static const char aviso[] = "Execução interrompida.\n";
    const ssize_t escrito = write(STDERR_FILENO, aviso, sizeof aviso - 1);
    static_cast<void>(escrito);
    _exit(128 + sinal);
}

extern "C" void aoSinal(int sinal) {
    if (g_segurando.load()) {
        g_pendente.store(sinal);
        return;
    }
    encerra(sinal);
}

} // namespace

void instala() {
    struct sigaction acao {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    sigaddset(&acao.sa_mask, SIGINT);
    sigaddset(&acao.sa_mask, SIGTERM);
    acao.sa_flags = SA_RESTART;
    sigaction(SIGINT, &acao, nullptr);
    sigaction(SIGTERM, &acao, nullptr);
}

int registra(Tipo tipo, int pasta, const QByteArray& nome) {
    if (nome.size() >= PATH_MAX) {
        throw std::runtime_error("Caminho longo demais para um arquivo temporário.");
    }
    for (size_t i = 0; i < g_registros.size(); ++i) {
        Registro& r = g_registros[i];
        if (!r.ocupado) {
            r.ocupado = true;
            r.tipo = tipo;
            r.pasta = pasta;
            std::memcpy(r.nome, nome.constData(), static_cast<size_t>(nome.size()) + 1);
            r.ativo.store(true);
            return static_cast<int>(i);
        }
    }
    throw std::logic_error("interrupcao::registra: too many temporaries at once");
}

void esquece(int marca) {
    Registro& r = g_registros.at(static_cast<size_t>(marca));
    r.ativo.store(false);
    r.ocupado = false;
}

CancelamentoNoSinal::CancelamentoNoSinal(platform::data::StatementCanceller* cancelador) {
    g_cancelador.store(cancelador);
}

CancelamentoNoSinal::~CancelamentoNoSinal() {
    g_cancelador.store(nullptr);
    // A handler in another thread that took the canceller before it was cleared ends the process
    // while still using it: the session must not close under it.
    while (g_cancelando.load() > 0) {
        sched_yield();
    }
}

void semInterromper(const std::function<void()>& passo) {
    g_segurando.store(true);
    try {
        passo();
    } catch (...) {
        g_segurando.store(false);
        if (const int sinal = g_pendente.exchange(0)) {
            encerra(sinal);
        }
        throw;
    }
    g_segurando.store(false);
    if (const int sinal = g_pendente.exchange(0)) {
        encerra(sinal);
    }
}

} // namespace cli::interrupcao
