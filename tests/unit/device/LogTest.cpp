// The log is written from more than the game's thread (the sound card opened in the background,
// loaders, the movie decoder): lines from all of them arrive whole while the game reads the history
// and listeners come and go.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/Log.h"

namespace fb {

TEST(Log, LinesFromSeveralThreadsArriveWholeWhileTheHistoryIsRead) {
    Log::SetPrintLevel(LogLevel::Off);
    Log::ClearHistory();
    constexpr int kThreads = 4, kLines = 2000;
    std::atomic<int> heard{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t, &go] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kLines; ++i) Log::Info("writer {} line {}", t, i);
        });
    go = true;
    // Meanwhile the game thread reads and listens, as a script's wait-log and the autoplayer do.
    size_t seen = 0;
    for (int i = 0; i < 200; ++i) {
        int id = Log::AddListener([&heard](LogLevel, const std::string&) { ++heard; });
        seen = std::max(seen, Log::History().size());
        Log::HistoryContains("writer 3 line 1999");
        Log::RemoveListener(id);
    }
    for (auto& w : writers) w.join();
    auto history = Log::History();
    ASSERT_EQ(history.size(), size_t(kThreads * kLines));
    for (int t = 0; t < kThreads; ++t)
        EXPECT_TRUE(Log::HistoryContains("info: writer " + std::to_string(t) + " line " +
                                         std::to_string(kLines - 1)));
    EXPECT_LE(seen, history.size());
    Log::ClearHistory();
    Log::SetPrintLevel(LogLevel::Info);
}

}  // namespace fb
