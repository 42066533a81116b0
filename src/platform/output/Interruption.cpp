#include "platform/output/Interruption.h"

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

namespace platform::output::interruption {

namespace {

struct Entry {
    std::atomic<bool> active{false};
    bool taken = false; // taken by the program (the handler reads only `active`)
    Kind kind = Kind::File;
    int folder = AT_FDCWD;
    char name[PATH_MAX] = {};
};

std::array<Entry, 32> g_entries;
std::array<std::atomic<platform::data::StatementCanceller*>, 8> g_cancellers{};
std::atomic<int> g_cancelling{0};
std::atomic<bool> g_holding{false};
std::atomic<int> g_pending{0};

// The name with a suffix, in a buffer of the caller's: no allocation in a signal handler.
bool withSuffix(char (&target)[PATH_MAX + 16], const char* name, const char* suffix) {
    const size_t n = std::strlen(name);
    const size_t m = std::strlen(suffix);
    if (n + m >= sizeof target) {
        return false;
    }
    std::memcpy(target, name, n);
    std::memcpy(target + n, suffix, m + 1);
    return true;
}

[[noreturn]] void endProcess(int signo) {
    g_cancelling.fetch_add(1);
    for (auto& slot : g_cancellers) {
        if (platform::data::StatementCanceller* canceller = slot.load()) {
            canceller->cancel();
        }
    }
    for (Entry& r : g_entries) {
        if (r.active.load() && r.kind == Kind::File) {
            char name[PATH_MAX + 16];
            for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
                if (withSuffix(name, r.name, suffix)) {
                    unlinkat(r.folder, name, 0);
                }
            }
        }
    }
    // A folder made inside another made one is registered after it: the inner goes first.
    for (auto r = g_entries.rbegin(); r != g_entries.rend(); ++r) {
        if (r->active.load() && r->kind == Kind::Folder) {
            unlinkat(r->folder, r->name, AT_REMOVEDIR);
        }
    }
    static const char notice[] = "Execução interrompida.\n";
    const ssize_t written = write(STDERR_FILENO, notice, sizeof notice - 1);
    static_cast<void>(written);
    _exit(128 + signo);
}

extern "C" void onSignal(int signo) {
    if (g_holding.load()) {
        g_pending.store(signo);
        return;
    }
    endProcess(signo);
}

} // namespace

void install() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGHUP);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A closed terminal or a dropped SSH session, unless the run was started to outlive it
    // (nohup leaves SIGHUP ignored).
    struct sigaction hangup {};
    if (sigaction(SIGHUP, nullptr, &hangup) == 0 && hangup.sa_handler != SIG_IGN) {
        sigaction(SIGHUP, &action, nullptr);
    }
    // A file-size limit (ulimit -f) would kill the process mid-write, leaving its temporaries
    // and no word: ignored, the write fails with EFBIG and is reported like a full disk.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

int track(Kind kind, int folder, const QByteArray& name) {
    if (name.size() >= PATH_MAX) {
        throw std::runtime_error("Caminho longo demais para um arquivo temporário.");
    }
    for (size_t i = 0; i < g_entries.size(); ++i) {
        Entry& r = g_entries[i];
        if (!r.taken) {
            r.taken = true;
            r.kind = kind;
            r.folder = folder;
            std::memcpy(r.name, name.constData(), static_cast<size_t>(name.size()) + 1);
            r.active.store(true);
            return static_cast<int>(i);
        }
    }
    throw std::logic_error("interrupcao::registra: too many temporaries at once");
}

void forget(int mark) {
    Entry& r = g_entries.at(static_cast<size_t>(mark));
    r.active.store(false);
    r.taken = false;
}

CancelOnSignal::CancelOnSignal(platform::data::StatementCanceller* canceller) {
    if (canceller == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < g_cancellers.size(); ++i) {
        platform::data::StatementCanceller* empty = nullptr;
        if (g_cancellers[i].compare_exchange_strong(empty, canceller)) {
            m_slot = static_cast<int>(i);
            return;
        }
    }
    throw std::logic_error("CancelOnSignal: too many sessions at once");
}

CancelOnSignal::~CancelOnSignal() {
    if (m_slot < 0) {
        return;
    }
    g_cancellers[static_cast<std::size_t>(m_slot)].store(nullptr);
    // A handler in another thread that took the canceller before it was cleared ends the process
    // while still using it: the session must not close under it.
    while (g_cancelling.load() > 0) {
        sched_yield();
    }
}

void withoutInterruption(const std::function<void()>& step) {
    g_holding.store(true);
    try {
        step();
    } catch (...) {
        g_holding.store(false);
        if (const int signo = g_pending.exchange(0)) {
            endProcess(signo);
        }
        throw;
    }
    g_holding.store(false);
    if (const int signo = g_pending.exchange(0)) {
        endProcess(signo);
    }
}

} // namespace platform::output::interruption
