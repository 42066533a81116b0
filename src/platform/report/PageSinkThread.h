#pragma once

#include "PageModel.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace platform::report {

// Hands pages on to another sink on a thread of its own, so that laying out the next pages and
// writing the last ones share the machine's cores. A few pages wait at most, so memory stays
// bounded. A failure of the sink comes back to the caller at its next page, at
// pageCountKnown() or at finish(), as the sink threw it; the pages after it are dropped.
class PageSinkThread : public PageSink {
public:
    // The sink must outlive this; only this object's thread calls its addPage while it works.
    explicit PageSinkThread(PageSink& sink, std::size_t pagesWaiting = 8);
    // Stops without waiting for the pages still waiting: they are dropped.
    ~PageSinkThread() override;

    PageSinkThread(const PageSinkThread&) = delete;
    PageSinkThread& operator=(const PageSinkThread&) = delete;

    void addPage(Page page) override;
    bool fillsInPageCount() const override { return m_sink.fillsInPageCount(); }
    // Waits for the pages to reach the sink, then tells it.
    void pageCountKnown(int count) override;
    // Waits until every page reached the sink; after a failure, until the thread no longer
    // calls it.
    void finish();

private:
    void run();
    // With the lock held: throws the sink's failure, if there was one.
    void throwFailure() const;
    void waitUntilWritten();

    PageSink& m_sink;
    const std::size_t m_pagesWaiting;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Page> m_waiting;
    bool m_writing = false;
    bool m_stopping = false;
    std::exception_ptr m_failure;
    std::thread m_thread; // last: starts once everything it uses is there
};

} // namespace platform::report
