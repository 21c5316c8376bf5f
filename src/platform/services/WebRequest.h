#pragma once
// Web requests for the game: a URL-encoded form POST with headers, and a download.
// libcurl runs them on a worker thread; the result is filled in on the main thread
// at the start of a frame, so a routine simply waits for it:
//
//   auto op = WebRequest::PostForm(url, {{"package", id}}, {{"Authorization", auth}});
//   co_await WaitUntil([op] { return op->isDone; });
//   if (op->connectionError) ... else use op->status, op->text()
//
// A connection error (no answer at all) is told apart from an answer with an HTTP
// error status, whose body is still there. A transfer has no limit on its length:
// it is cut when no connection comes within 10 s or when it stalls (below 1 KB/s
// for 15 s), both connection errors; in a run that waits for workers it also ends
// as timed out once the run's network wait is spent (see MainThread). Only http and https are fetched, also
// across redirects; peers are verified. Header values are never logged.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tc {

class WebRequest {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Main thread only.
    bool isDone = false;
    bool connectionError = false;  // no answer: refused, unreachable, timed out
                                   // (not for an address of another scheme: status 0)
    bool tooLarge = false;         // the body passed maxBytes; it was cut off
    long status = 0;               // HTTP status of the answer
    std::string error;             // what went wrong, for the log
    std::vector<uint8_t> body;
    std::string text() const { return std::string(body.begin(), body.end()); }

    // maxBytes: a larger body is abandoned (tooLarge), 0 for no limit.
    static std::shared_ptr<WebRequest> PostForm(std::string url, Pairs fields, Pairs headers = {}, size_t maxBytes = 0);
    static std::shared_ptr<WebRequest> Get(std::string url, size_t maxBytes = 0);
    // The form body as sent: key=value pairs, percent-encoded, joined by '&'.
    static std::string EncodeForm(const Pairs& fields);
};

}  // namespace tc
