#pragma once

#include <QByteArray>
#include <functional>

namespace platform::data {
class StatementCanceller;
}

// What Ctrl+C (SIGINT) or a kill (SIGTERM) does to a command: the statement running on the
// server is cancelled there (the server would go on running it long after the client is gone),
// the files and folders the run made and has not put in place are removed, and the process
// exits 128 + the signal (130, 143). What the handler touches is registered here beforehand,
// so that it calls only what is safe in a signal handler.
namespace cli::interrupcao {

// Installs the handlers; once, when the program starts.
void instala();

// Something the run made, removed if it is interrupted: a temporary file (with the journal
// files a database keeps beside it) named `nome` inside the open folder `pasta`, or a folder
// (`pasta` AT_FDCWD and `nome` its absolute path). Returns the mark that forgets it.
enum class Tipo { Arquivo, Pasta };
int registra(Tipo tipo, int pasta, const QByteArray& nome);
// The run put it in place or removed it itself.
void esquece(int marca);

// A session's canceller, used by the handler while this object lives; destroy it before the
// session closes.
class CancelamentoNoSinal {
public:
    explicit CancelamentoNoSinal(platform::data::StatementCanceller* cancelador);
    ~CancelamentoNoSinal();
    CancelamentoNoSinal(const CancelamentoNoSinal&) = delete;
    CancelamentoNoSinal& operator=(const CancelamentoNoSinal&) = delete;
};

// Runs `passo` with interruption held back, so that outputs put in place one after another are
// all put in place; a signal that came meanwhile ends the process right after it.
void semInterromper(const std::function<void()>& passo);

} // namespace cli::interrupcao
