#include "platform/core/Trace.h"
#include "platform/core/Time.h"

#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

namespace tc {
namespace {

struct TraceState {
    std::mutex mu;
    std::deque<nlohmann::json> queue;
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<nlohmann::json> captured;
    std::ofstream out;
    std::optional<long long> frameOverride;
    bool capture = true;
};

TraceState& state() {
    static TraceState s;
    return s;
}

void Deliver(TraceState& s, nlohmann::json e) {
    // Texts from outside may hold any bytes: ill-formed UTF-8 is written as U+FFFD.
    if (s.out.is_open()) s.out << e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    if (s.capture) s.captured.push_back(std::move(e));
}

}  // namespace

void Trace::Event(std::string ev, nlohmann::json fields) {
    TraceState& s = state();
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
    TraceState& s = state();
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
    auto& s = state();
    s.out.close();
    s.out.open(file, std::ios::trunc);
}
void Trace::Close() { state().out.close(); }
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
void Trace::BindMainThread() { state().mainThread = std::this_thread::get_id(); }
void Trace::SetCapture(bool on) { state().capture = on; if (!on) state().captured.clear(); }

}  // namespace tc
