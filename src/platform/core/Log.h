#pragma once
// Log lines go to standard error, to a size-capped log file in the data directory,
// to the trace, and to a capture that tests read. Any thread may write; lines from
// workers are queued and delivered in order on the main thread at the next Pump().
#include <string>
#include <vector>
#include <filesystem>

namespace tc {

enum class LogLevel { Log, Warning, Error };
const char* LogLevelName(LogLevel);

struct LogLine {
    LogLevel level;
    std::string msg;
};

class Log {
public:
    static void Info(std::string msg) { Write(LogLevel::Log, std::move(msg)); }
    static void Warning(std::string msg) { Write(LogLevel::Warning, std::move(msg)); }
    static void Error(std::string msg) { Write(LogLevel::Error, std::move(msg)); }
    static void Write(LogLevel level, std::string msg);

    // Main thread: deliver what workers queued. The engine calls it every frame.
    static void Pump();
    // Opens (appending) a log file; rotated to "<file>.1" past maxBytes.
    static void OpenFile(const std::filesystem::path& file, size_t maxBytes = 1 << 20);
    static void CloseFile();
    static void SetEcho(bool toStderr);  // tests keep stderr quiet

    // Capture for tests: everything delivered since the last Clear().
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    static bool Contains(LogLevel level, std::string_view fragment);
    static int Count(LogLevel level);

    // Marks the calling thread as the main thread (the engine does it on creation).
    static void BindMainThread();
    static void SetCapture(bool on);
};

}  // namespace tc
