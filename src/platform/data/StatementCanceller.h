#pragma once

namespace platform::data {

// Asks the server to stop the statement a session is running, from outside the call that waits
// for it. cancel() is safe in a signal handler and from another thread, and harmless when the
// session runs nothing; the statement then fails with the server's cancellation error.
class StatementCanceller {
public:
    virtual ~StatementCanceller() = default;
    virtual void cancel() noexcept = 0;
};

} // namespace platform::data
