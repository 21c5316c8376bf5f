#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/Time.h"
#include "platform/base/Utf8.h"

#include "platform/core/EngineLocal.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

namespace tc {
namespace {

// Where the lines go is the process's choice (stderr is one for all engines, and
// tests keep it quiet; long runs keep no capture); the lines are each engine's.
std::atomic<bool> gEcho{true};
std::atomic<bool> gCapture{true};

// One per engine, made on its thread; a worker's lines queue on its engine's.
struct Bus {
    std::mutex mu;
    std::deque<LogLine> queue;  // from worker threads
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<LogLine> captured;
    std::filesystem::path file;
    size_t maxBytes = 1 << 20;
    std::ofstream out;
};

EngineLocal<Bus> gBus;

// Lines written where no engine runs (start-up, tools) go to the process's own.
Bus& ProcessBus() {
    static Bus b;
    return b;
}

// The bus of this thread's world; `hold` keeps a worker's alive while it writes.
Bus& bus(std::shared_ptr<Bus>& hold) {
    hold = gBus.Shared();
    return hold ? *hold : ProcessBus();
}

// A line holding a whole server answer or a damaged field stays readable, and the
// log file's cap means something.
constexpr size_t kMaxLineBytes = 16 * 1024;

std::string Bounded(std::string msg) {
    if (msg.size() > kMaxLineBytes) {
        const std::string_view kept = Utf8::Prefix(msg, kMaxLineBytes);
        msg = std::string(kept) + " [" + std::to_string(msg.size() - kept.size()) + " more bytes not logged]";
    }
    return Utf8::Repaired(msg);
}

void RotateIfNeeded(Bus& b) {
    if (!b.out.is_open()) return;
    if (static_cast<size_t>(b.out.tellp()) < b.maxBytes) return;
    b.out.close();
    std::error_code ec;
    std::filesystem::rename(b.file, b.file.string() + ".1", ec);
    b.out.open(b.file, std::ios::app);
}

void Deliver(Bus& b, LogLine line) {
    if (gEcho) std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level), line.msg.c_str());
    if (b.out.is_open()) {
        b.out << '[' << LogLevelName(line.level) << "] " << line.msg << '\n';
        b.out.flush();
        RotateIfNeeded(b);
    }
    Trace::Event("log", {{"level", LogLevelName(line.level)}, {"msg", line.msg}});
    if (gCapture) b.captured.push_back(std::move(line));
}

}  // namespace

const char* LogLevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Log: return "log";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "log";
}

void Log::Write(LogLevel level, std::string msg) {
    msg = Bounded(std::move(msg));
    std::shared_ptr<Bus> hold;
    Bus& b = bus(hold);
    if (std::this_thread::get_id() != b.mainThread) {
        std::lock_guard lock(b.mu);
        b.queue.push_back({level, std::move(msg)});
        return;
    }
    Pump();  // keep order: queued worker lines come first
    Deliver(b, {level, std::move(msg)});
}

void Log::Pump() {
    // Every frame: the engine's own thread reaches its bus without holding it.
    std::shared_ptr<Bus> hold;
    Bus& b = Engine::CurrentOrNull() ? *gBus.Get() : bus(hold);
    if (std::this_thread::get_id() != b.mainThread) return;
    std::unique_lock lock(b.mu);
    if (b.queue.empty()) return;  // the usual case, every frame: no list made
    std::deque<LogLine> q;
    q.swap(b.queue);
    lock.unlock();
    for (auto& l : q) Deliver(b, std::move(l));
}

void Log::OpenFile(const std::filesystem::path& file, size_t maxBytes) {
    Bus& b = gBus.Require("Log::OpenFile");
    b.out.close();
    b.file = file;
    b.maxBytes = maxBytes;
    b.out.open(file, std::ios::app);
    RotateIfNeeded(b);
}

void Log::CloseFile() {
    if (Bus* b = gBus.Find()) b->out.close();
}
void Log::SetEcho(bool e) { gEcho = e; }

namespace {
// Main thread: the running engine's lines, or the process's.
Bus& Local() {
    Bus* b = gBus.Find();
    return b ? *b : ProcessBus();
}
}  // namespace

const std::vector<LogLine>& Log::Captured() { return Local().captured; }
void Log::ClearCaptured() { Local().captured.clear(); }

bool Log::Contains(LogLevel level, std::string_view fragment) {
    for (auto& l : Local().captured)
        if (l.level == level && l.msg.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::Count(LogLevel level) {
    int n = 0;
    for (auto& l : Local().captured) n += l.level == level;
    return n;
}

void Log::BindMainThread() {
    Trace::BindMainThread();  // made before the bus, which writes to it
    if (Engine::CurrentOrNull()) gBus.Get()->mainThread = std::this_thread::get_id();
    else ProcessBus().mainThread = std::this_thread::get_id();
}
void Log::SetCapture(bool on) {
    gCapture = on;
    if (!on) Local().captured.clear();
}

}  // namespace tc
