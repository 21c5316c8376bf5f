#include "platform/services/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/services/Settings.h"

namespace tc {
namespace {

// A worker reads the settings of the engine that started it and logs to that
// engine, whichever engine is current on the main thread meanwhile.
TEST(MainThreadWorld, AWorkerBelongsToTheEngineThatStartedIt) {
    Log::SetEcho(false);
    Engine a;
    Settings::Set("who", "a");
    MainThread::WaitForWorkers(true);  // a's next frame waits for its worker
    Engine b;  // the current engine from here on
    Settings::Set("who", "b");
    a.MakeCurrent();
    MainThread::RunOnWorker([] { Log::Info("a's worker read " + Settings::GetString("who")); });
    b.MakeCurrent();
    b.Step(1.0 / 60);
    a.Step(1.0 / 60);  // the worker's line reaches the log at a's frame
    EXPECT_TRUE(Log::Contains(LogLevel::Log, "a's worker read a"));
    b.MakeCurrent();
    EXPECT_FALSE(Log::Contains(LogLevel::Log, "a's worker read")) << "b's log has a's line";
}

// A worker started in a frame, quick or slow next to the rest of that frame: what
// it logs, traces, posts and changes reaches its engine at the next frame, all the same.
TEST(MainThreadWait, AWorkersResultLandsAtTheFrameAfterItsStartWhateverTheHostSpeed) {
    Log::SetEcho(false);
    for (bool slowHost : {true, false}) {
        SCOPED_TRACE(slowHost ? "the rest of the frame is slow" : "the worker is slow");
        Engine e;
        MainThread::WaitForWorkers(true);
        std::atomic<bool> workerDone{false}, frameOver{false};
        long long started = 0, posted = 0;
        bool seenDoneInItsFrame = true;
        MainThread::After(0, [&] {
            started = Time::frameCount();
            auto inbox = MainThread::Inbox();
            MainThread::RunOnWorker([&, inbox] {
                while (!slowHost && !frameOver) std::this_thread::yield();
                Log::Info("the worker's line");
                Trace::Event("worker", {});
                inbox->Post([&] { posted = Time::frameCount(); });
                workerDone = true;
            });
            // The host takes its time over the rest of the frame (a while, or until the
            // worker is done if it may run meanwhile).
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
            while (slowHost && !workerDone && std::chrono::steady_clock::now() < until) std::this_thread::yield();
            seenDoneInItsFrame = workerDone;
            Log::Info("the frame's own line");
        });
        e.Step(1.0 / 60);
        frameOver = true;
        e.Step(1.0 / 60);
        auto frameOf = [](const std::string& ev, const std::string& msg) {
            for (auto& t : Trace::EventsOf(ev))
                if (ev != "log" || t["msg"] == msg) return t["f"].get<long long>();
            return -1LL;
        };
        ASSERT_EQ(started, 1);
        EXPECT_FALSE(seenDoneInItsFrame);
        EXPECT_EQ(frameOf("log", "the frame's own line"), 1);
        EXPECT_EQ(frameOf("log", "the worker's line"), 2);
        EXPECT_EQ(frameOf("worker", ""), 2);
        EXPECT_EQ(posted, 2);
    }
}

}  // namespace
}  // namespace tc
