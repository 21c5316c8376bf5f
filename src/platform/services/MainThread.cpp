#include "platform/services/MainThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <latch>
#include <utility>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/services/Settings.h"

namespace tc {

namespace {
constexpr double kNetworkWaitCapSeconds = 20;

struct Timer {
    double due;  // engine real clock, seconds
    unsigned long long seq;
    std::function<void()> fn;
};

// Shared with its thread, so that one left running at engine teardown keeps its job.
struct Job {
    std::function<void()> work;  // destroyed on the main thread, at join
    std::thread thread;
    // In runs that wait for workers the work starts in the wait of the next frame,
    // while the main thread is held: how fast the host runs the rest of the asking
    // frame (or the other engines meanwhile) cannot decide at which frame the main
    // thread sees the work's lines or its effects.
    std::latch start{1};
    bool held = false;  // main thread
};

struct QueueState {
    explicit QueueState(Engine& e) : queue(std::make_shared<MainThread::Queue>()) {
        e.AddPhaseHook(Phase::BeginFrame, [this] { Pump(); });
    }
    ~QueueState();
    void Pump();
    void Release();

    std::shared_ptr<MainThread::Queue> queue;
    std::vector<Timer> timers;
    unsigned long long seq = 0;
    std::vector<std::shared_ptr<Job>> jobs;
    bool waitForWorkers = false;
};

EngineLocal<QueueState> gState;

QueueState& Require() {
    QueueState* s = gState.Get();
    if (!s) throw EngineError("the service queue needs a running engine");
    return *s;
}
}  // namespace

class MainThreadAccess {
public:
    static void Close(MainThread::Queue& q) {
        q.cancelled_ = true;
        std::lock_guard lock(q.mutex_);
        q.open_ = false;
        q.posted_.clear();
    }
    // False when workers are still busy after `bound`.
    static bool WaitIdle(MainThread::Queue& q, std::chrono::duration<double> bound) {
        std::unique_lock lock(q.mutex_);
        return q.idle_.wait_for(lock, bound, [&] { return q.busyWorkers_ == 0; });
    }
    // waitCap: host seconds the whole run may wait; past it the queue turns overdue
    // and the wait goes on only for work that gives up on that.
    static std::vector<std::function<void()>> Take(MainThread::Queue& q, bool waitIdle, double waitCap) {
        bool capReached = false;
        std::vector<std::function<void()>> taken;
        {
            std::unique_lock lock(q.mutex_);
            auto idle = [&] { return q.busyWorkers_ == 0; };
            if (waitIdle && !idle()) {
                const auto start = std::chrono::steady_clock::now();
                const double left = std::max(0.0, waitCap - q.waitedSeconds_);
                const bool done = !q.overdue_ && q.idle_.wait_for(lock, std::chrono::duration<double>(left), idle);
                if (!done) {
                    if (!q.overdue_) q.overdue_ = capReached = true;
                    q.idle_.wait(lock, idle);
                }
                q.waitedSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            taken = std::exchange(q.posted_, {});
        }
        if (capReached)
            Log::Warning("network: this run has waited " + std::to_string(std::lround(waitCap)) +
                         " s of host time for the network (setting networkWaitCapSeconds); what is still open fails as timed out");
        return taken;
    }
    static void Busy(MainThread::Queue& q, int delta) {
        std::lock_guard lock(q.mutex_);
        q.busyWorkers_ += delta;
        if (q.busyWorkers_ == 0) q.idle_.notify_all();
    }
};

void MainThread::Queue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    if (open_) posted_.push_back(std::move(fn));
}

// A quit must not wait out a stalled server's time limit: the workers are told to
// stop and given a short while; one that does not answer is detached with its job.
QueueState::~QueueState() {
    MainThreadAccess::Close(*queue);
    Release();  // held work starts only to find the engine going
    const bool idle = MainThreadAccess::WaitIdle(*queue, std::chrono::duration<double>(MainThread::kStopBoundSeconds));
    int left = 0;
    for (auto& j : jobs) {
        if (!j->thread.joinable()) continue;
        if (idle) {
            j->thread.join();
        } else {
            j->thread.detach();
            ++left;
        }
    }
    if (left > 0) Log::Warning(std::to_string(left) + " worker(s) still busy at shutdown were left to end on their own");
}

void QueueState::Release() {
    for (auto& j : jobs)
        if (std::exchange(j->held, false)) j->start.count_down();
}

void QueueState::Pump() {
    const bool wait = waitForWorkers;
    const double cap = wait ? Settings::GetNumber("networkWaitCapSeconds", kNetworkWaitCapSeconds) : 0;
    if (wait) Release();
    auto posted = MainThreadAccess::Take(*queue, wait, cap);
    if (wait) {
        // What the workers logged and traced comes first in this frame, as in a frame
        // whose workers ended before it began.
        Log::Pump();
        Trace::Pump();
    }
    for (auto& fn : posted) Engine::Guard(nullptr, "service callback", fn);
    // Timers due by now, in the order they were set; one may add others.
    const double now = Time::unscaledTime();
    std::vector<Timer> due;
    std::erase_if(timers, [&](Timer& t) {
        if (t.due > now + 1e-9) return false;
        due.push_back(std::move(t));
        return true;
    });
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& t : due) Engine::Guard(nullptr, "service callback", t.fn);
    std::erase_if(jobs, [](std::shared_ptr<Job>& j) {
        if (j->work) return false;
        j->thread.join();
        return true;
    });
}

std::shared_ptr<MainThread::Queue> MainThread::Inbox() { return Require().queue; }

void MainThread::After(double realSeconds, std::function<void()> fn) {
    QueueState& s = Require();
    s.timers.push_back({Time::unscaledTime() + (realSeconds > 0 ? realSeconds : 0), s.seq++, std::move(fn)});
}

void MainThread::RunOnWorker(std::function<void()> work) {
    QueueState& s = Require();
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->held = s.waitForWorkers;
    if (!job->held) job->start.count_down();
    auto queue = s.queue;
    MainThreadAccess::Busy(*queue, 1);
    // The finished work is handed back so that its captures die on the main thread.
    // The worker belongs to this engine's world: its log lines, settings and the
    // like are this engine's.
    job->thread = std::thread([raw = job, queue, world = Engine::Current().world()] {
        Engine::JoinWorld(world);
        raw->start.wait();
        try {
            raw->work();
        } catch (const std::exception& e) {
            Log::Error(std::string("worker: ") + e.what());
        } catch (...) {
            Log::Error("worker: unknown failure");
        }
        queue->Post([raw] { raw->work = nullptr; });
        MainThreadAccess::Busy(*queue, -1);
    });
    s.jobs.push_back(std::move(job));
}

void MainThread::WaitForWorkers(bool wait) {
    QueueState& s = Require();
    s.waitForWorkers = wait;
    if (!wait) s.Release();  // nothing waits for them any more: they run at once
}

}  // namespace tc
