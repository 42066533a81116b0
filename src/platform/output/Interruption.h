#pragma once

#include <QByteArray>
#include <functional>

namespace platform::data {
class StatementCanceller;
}

// What Ctrl+C (SIGINT), a kill (SIGTERM) or a closed terminal (SIGHUP) does to a command: the
// statement running on the server is cancelled there (the server would go on running it long after
// the client is gone), the files and folders the run made and has not put in place are removed, and
// the process exits 128 + the signal (130, 143, 129). A file-size limit's signal (SIGXFSZ) is
// ignored: the write fails and is reported. What the handler touches is registered here beforehand,
// so that it calls only what is safe in a signal handler.
namespace platform::output::interruption {

// Installs the handlers; once, when the program starts.
void install();

// Something the run made, removed if it is interrupted: a temporary file (with the journal
// files a database keeps beside it) named `name` inside the open folder `folder`, or a folder
// (`folder` AT_FDCWD and `name` its absolute path). Returns the mark that forgets it.
enum class Kind { File, Folder };
int track(Kind kind, int folder, const QByteArray& name);
// The run put it in place or removed it itself.
void forget(int mark);

// A session's canceller, used by the handler while this object lives; destroy it before the
// session closes. Several sessions may be registered at once (a report's and the one reading
// its legend beside it): the handler cancels the statement of each.
class CancelOnSignal {
public:
    explicit CancelOnSignal(platform::data::StatementCanceller* canceller);
    ~CancelOnSignal();
    CancelOnSignal(const CancelOnSignal&) = delete;
    CancelOnSignal& operator=(const CancelOnSignal&) = delete;

private:
    int m_slot = -1;
};

// Runs `step` with interruption held back, so that outputs put in place one after another are
// all put in place; a signal that came meanwhile ends the process right after it.
void withoutInterruption(const std::function<void()>& step);

} // namespace platform::output::interruption
