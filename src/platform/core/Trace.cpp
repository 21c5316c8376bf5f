#include "platform/core/Trace.h"
#include "platform/core/Time.h"

#include "platform/core/EngineLocal.h"

#include <atomic>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

namespace tc {
namespace {

std::atomic<bool> gCapture{true};  // the process's choice, as the log's

// One per engine, made on its thread; a worker's events queue on its engine's.
struct TraceState {
    std::mutex mu;
    std::deque<nlohmann::json> queue;
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<nlohmann::json> captured;
    std::ofstream out;
    std::optional<long long> frameOverride;
};

EngineLocal<TraceState> gTrace;

// Events written where no engine runs go to the process's own.
TraceState& ProcessTrace() {
    static TraceState s;
    return s;
}

TraceState& state(std::shared_ptr<TraceState>& hold) {
    hold = gTrace.Shared();
    return hold ? *hold : ProcessTrace();
}

// Main thread: the running engine's, or the process's.
TraceState& state() {
    TraceState* s = gTrace.Find();
    return s ? *s : ProcessTrace();
}

void Deliver(TraceState& s, nlohmann::json e) {
    // Texts from outside may hold any bytes: ill-formed UTF-8 is written as U+FFFD.
    if (s.out.is_open()) s.out << e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    if (gCapture) s.captured.push_back(std::move(e));
}

}  // namespace

void Trace::Event(std::string ev, nlohmann::json fields) {
    std::shared_ptr<TraceState> hold;
    TraceState& s = state(hold);
    nlohmann::json e = nlohmann::json::object();
    e["t"] = Time::time();
    e["rt"] = Time::realtimeSinceStartup();
    e["f"] = s.frameOverride ? *s.frameOverride : Time::frameCount();
    e["ev"] = std::move(ev);
    for (auto& [k, v] : fields.items()) e[k] = v;
    // Worker threads: the main thread stamps time when it delivers; close enough and
    // keeps the order of lines.
    if (std::this_thread::get_id() != s.mainThread) {
        std::lock_guard lock(s.mu);
        s.queue.push_back(std::move(e));
        return;
    }
    Pump();
    Deliver(s, std::move(e));
}

void Trace::Pump() {
    // Every frame: the engine's own thread reaches its state without holding it.
    std::shared_ptr<TraceState> hold;
    TraceState& s = Engine::CurrentOrNull() ? *gTrace.Get() : state(hold);
    if (std::this_thread::get_id() != s.mainThread) return;
    std::unique_lock lock(s.mu);
    if (s.queue.empty()) return;  // the usual case, every frame: no list made
    std::deque<nlohmann::json> q;
    q.swap(s.queue);
    lock.unlock();
    for (auto& e : q) {
        e["t"] = Time::time();
        e["rt"] = Time::realtimeSinceStartup();
        e["f"] = Time::frameCount();
        Deliver(s, std::move(e));
    }
}

void Trace::Open(const std::filesystem::path& file) {
    auto& s = gTrace.Require("Trace::Open");
    s.out.close();
    s.out.open(file, std::ios::trunc);
}
void Trace::Close() {
    if (TraceState* s = gTrace.Find()) s->out.close();
}
const std::vector<nlohmann::json>& Trace::Captured() { return state().captured; }
void Trace::ClearCaptured() { state().captured.clear(); }

std::vector<nlohmann::json> Trace::EventsOf(std::string_view ev) {
    std::vector<nlohmann::json> r;
    for (auto& e : state().captured)
        if (e["ev"] == ev) r.push_back(e);
    return r;
}

void Trace::SetFrameOverride(long long f) { state().frameOverride = f; }
void Trace::ClearFrameOverride() { state().frameOverride.reset(); }
void Trace::BindMainThread() {
    TraceState& s = Engine::CurrentOrNull() ? *gTrace.Get() : ProcessTrace();
    s.mainThread = std::this_thread::get_id();
}
void Trace::SetCapture(bool on) {
    gCapture = on;
    if (!on) state().captured.clear();
}

}  // namespace tc
