#include "platform/report/PageSinkThread.h"

#include "platform/report/TextMetrics.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace platform::report;

namespace {

Page numbered(int number) {
    Page page;
    page.number = number;
    PageItem text;
    text.text = QStringLiteral("página %1").arg(number);
    page.items.push_back(text);
    return page;
}

// Keeps what reached it, where from, and fails at a given page when asked to.
struct Recorder : PageSink {
    void addPage(Page page) override {
        threads.push_back(std::this_thread::get_id());
        // Measures as a renderer does, while the caller's thread may measure too.
        widths.push_back(textWidthMm(page.items.at(0).text, page.items.at(0).font));
        if (page.number == failAt) {
            while (gate != nullptr && !gate->load()) {
                std::this_thread::yield();
            }
            throw std::runtime_error("disco cheio");
        }
        numbers.push_back(page.number);
    }
    bool fillsInPageCount() const override { return true; }
    void pageCountKnown(int count) override { told.emplace_back(count, int(numbers.size())); }
    int failAt = -1;
    std::atomic<bool>* gate = nullptr; // opened: the failing page may fail
    std::vector<int> numbers;
    std::vector<std::thread::id> threads;
    std::vector<double> widths;
    std::vector<std::pair<int, int>> told; // the count, and how many pages had come then
};

TEST(PageSinkThread, EveryPageArrivesInOrderOnAnotherThreadBeforeTheCount) {
    Recorder sink;
    constexpr int kPages = 200;
    std::vector<double> measuredHere;
    {
        PageSinkThread thread(sink, 3);
        EXPECT_TRUE(thread.fillsInPageCount());
        for (int n = 1; n <= kPages; ++n) {
            const Page page = numbered(n);
            measuredHere.push_back(textWidthMm(page.items[0].text, page.items[0].font));
            thread.addPage(page);
        }
        thread.pageCountKnown(kPages);
        thread.finish();
    }
    std::vector<int> expected(kPages);
    for (int n = 1; n <= kPages; ++n) {
        expected[std::size_t(n - 1)] = n;
    }
    EXPECT_EQ(sink.numbers, expected);
    EXPECT_EQ(sink.told, (std::vector<std::pair<int, int>>{{kPages, kPages}}));
    EXPECT_EQ(sink.widths, measuredHere) << "both threads measure alike";
    for (const std::thread::id id : sink.threads) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

// The sink's failure reaches the caller as the sink threw it, at a later page or at the end,
// and no page after the failed one reaches the sink, not even those already waiting.
TEST(PageSinkThread, TheSinksFailureComesBackAndStopsThePages) {
    {
        // Page 3 fails only once pages 4 and 5 wait behind it.
        Recorder sink;
        sink.failAt = 3;
        std::atomic<bool> waiting{false};
        sink.gate = &waiting;
        PageSinkThread thread(sink, 2);
        for (int n = 1; n <= 5; ++n) {
            thread.addPage(numbered(n));
        }
        waiting = true;
        try {
            thread.addPage(numbered(6));
            ADD_FAILURE() << "the page after the failure was taken";
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), "disco cheio");
        }
        EXPECT_THROW(thread.pageCountKnown(6), std::runtime_error);
        EXPECT_THROW(thread.finish(), std::runtime_error);
        EXPECT_EQ(sink.numbers, (std::vector<int>{1, 2}));
        EXPECT_TRUE(sink.told.empty());
    }
    {
        // The last page fails: finish() says so.
        Recorder sink;
        sink.failAt = 4;
        PageSinkThread thread(sink, 2);
        for (int n = 1; n <= 4; ++n) {
            thread.addPage(numbered(n));
        }
        EXPECT_THROW(thread.finish(), std::runtime_error);
        EXPECT_EQ(sink.numbers, (std::vector<int>{1, 2, 3}));
    }
}

// A run that stops (an error in layout, an interruption) destroys the thread with pages still
// waiting and the sink busy with one: it returns once that page is done.
TEST(PageSinkThread, StoppingWithPagesWaitingReturns) {
    struct Slow : PageSink {
        void addPage(Page) override {
            ++received;
            while (!release.load()) {
                std::this_thread::yield();
            }
        }
        std::atomic<int> received{0};
        std::atomic<bool> release{false};
    } sink;
    std::thread releaser;
    {
        PageSinkThread thread(sink, 8);
        for (int n = 1; n <= 6; ++n) {
            thread.addPage(numbered(n));
        }
        while (sink.received.load() == 0) {
            std::this_thread::yield();
        }
        releaser = std::thread([&sink] { sink.release = true; });
    }
    releaser.join();
    EXPECT_GE(sink.received.load(), 1);
}

} // namespace
