#include "PageSinkThread.h"

#include "TextMetrics.h"

#include <utility>

namespace platform::report {

PageSinkThread::PageSinkThread(PageSink& sink, std::size_t pagesWaiting)
    : m_sink(sink)
    , m_pagesWaiting(pagesWaiting > 0 ? pagesWaiting : 1)
    , m_thread([this] { run(); }) {}

PageSinkThread::~PageSinkThread() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_waiting.clear();
    }
    m_changed.notify_all();
    m_thread.join();
}

void PageSinkThread::run() {
    // Renderers measure text as layout does, at the same time.
    const TextMeasuresOfThisThread measures;
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        if (m_waiting.empty()) {
            return;
        }
        Page page = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_writing = true;
        lock.unlock();
        m_changed.notify_all();
        std::exception_ptr failure;
        try {
            m_sink.addPage(std::move(page));
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        m_writing = false;
        if (failure) {
            m_failure = failure;
            m_waiting.clear();
        }
        m_changed.notify_all();
    }
}

void PageSinkThread::throwFailure() const {
    if (m_failure) {
        std::rethrow_exception(m_failure);
    }
}

void PageSinkThread::addPage(Page page) {
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_failure || m_waiting.size() < m_pagesWaiting; });
        throwFailure();
        m_waiting.push_back(std::move(page));
    }
    m_changed.notify_all();
}

void PageSinkThread::waitUntilWritten() {
    // Also after a failure: the sink is left alone before the caller goes on with it.
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_waiting.empty() && !m_writing; });
    throwFailure();
}

void PageSinkThread::pageCountKnown(int count) {
    waitUntilWritten();
    m_sink.pageCountKnown(count);
}

void PageSinkThread::finish() {
    waitUntilWritten();
}

} // namespace platform::report
