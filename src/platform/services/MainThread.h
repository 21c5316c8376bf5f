#pragma once
// How the SDK stand-ins deliver asynchronous results: on the engine's main thread,
// at the start of a frame (Phase::BeginFrame), as a phone SDK posts to the game's
// thread. Delays count on the engine's real-time clock, so tests step frames
// instead of sleeping. Work on a worker thread is owned by the running engine: when
// that engine goes, its workers are told to stop (Queue::Cancelled) and joined,
// waiting at most kStopBoundSeconds for them.
//
//   MainThread::After(1.0, [] { ... });                 // main thread, 1 s of real time
//   auto inbox = MainThread::Inbox();                   // main thread
//   MainThread::RunOnWorker([inbox] { ...; inbox->Post([] { ... }); });
//
// A worker belongs to the world of the engine that started it: what it logs, the
// settings it reads, are that engine's (Engine::SharedService).
//
// With WaitForWorkers(true) (headless runs, tests) work asked for starts only at the
// next frame's Phase::BeginFrame, and that frame waits for it there: what it logs,
// traces and posts, and what it changes, reach the engine at that frame, whatever
// the host's speed and whatever other engines do meanwhile. That wait is capped for
// the whole run by the setting "networkWaitCapSeconds" (host seconds, 20 by
// default): once it is spent the queue is overdue, and work that can give up (a web
// request) fails as timed out, so a stalled server never holds a run.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tc {

class MainThread {
public:
    // The running engine's queue; any thread may Post to it, also after the engine
    // is gone (the work is then dropped).
    class Queue {
    public:
        void Post(std::function<void()> fn);
        // True once the engine is going: a worker should drop what it does (a web
        // transfer is cancelled). Any thread.
        bool Cancelled() const { return cancelled_.load(); }
        // Any thread: the run's cap on waiting for workers is spent.
        bool overdue() const { return overdue_; }

    private:
        friend class MainThreadAccess;
        std::mutex mutex_;
        std::condition_variable idle_;
        std::vector<std::function<void()>> posted_;
        int busyWorkers_ = 0;
        bool open_ = true;
        std::atomic<bool> cancelled_{false};
        std::atomic<bool> overdue_{false};
        double waitedSeconds_ = 0;  // host time the frames have waited for workers
    };

    // Main thread (a running engine is needed).
    static std::shared_ptr<Queue> Inbox();
    static void Post(std::function<void()> fn) { Inbox()->Post(std::move(fn)); }
    static void After(double realSeconds, std::function<void()> fn);
    static void RunOnWorker(std::function<void()> work);
    static void WaitForWorkers(bool wait);

    // How long an engine that goes waits for its workers; one still busy after that
    // is left to end on its own (its results are dropped).
    static constexpr double kStopBoundSeconds = 0.5;
};

}  // namespace tc
