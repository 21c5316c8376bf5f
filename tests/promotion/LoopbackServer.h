/*
 * The constructor opens the listening socket and starts a thread in Loop, which accepts a
 * connection, lets Serve read, parse and answer it, and closes it. The handler runs on that
 * thread, so whatever it shares with the test needs its own synchronisation and must outlive the
 * server. The destructor raises stop_ and joins the thread before it closes the socket. Listen and
 * ClosedPort are static and work without a server, for tests that need a silent or a refusing
 * peer.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: one request per connection,
// handled one after another on its own thread, answered by a handler. Enough for
// form POSTs and picture GETs; nothing else is its business.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace tc::test {

class LoopbackServer {
public:
    // The path is kept as sent, query included and not decoded. If a header or form name repeats,
    // the last value wins.
    struct Request {
        std::string method, path, body;
        std::map<std::string, std::string> headers;  // names lower-cased
        std::map<std::string, std::string> form;     // the body, URL-decoded
    };
    struct Response {
        int status = 200;
        std::string body;
        std::string type = "text/plain";
    };
    using Handler = std::function<Response(const Request&)>;

    explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
        // Listening starts before the thread does, so port() is valid and clients can connect as
        // soon as the constructor returns.
        fd_ = Listen(16, port_);
        thread_ = std::thread([this] { Loop(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        // The join waits for a request in progress. Closing fd_ first would leave Loop polling a
        // closed descriptor, or one reused for something else.
        thread_.join();
        close(fd_);
    }
    // The thread holds this and the descriptor must be closed once, so copying is ruled out, and
    // with it the implicit move.
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    int port() const { return port_; }

    // A socket listening on a free loopback port (written to port); the caller
    // closes it. One that is never accepted is a peer that takes the connection
    // (the kernel does, from the backlog) and never answers.
    static int Listen(int backlog, int& port) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        // sin_port is still zero, which lets the kernel pick a free port; getsockname then reads
        // back which one.
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, backlog);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        return fd;
    }

    // A loopback port that was free a moment ago and on which nothing listens.
    static int ClosedPort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        // Binding without listening is enough to be given a port number. Once the socket is
        // closed, a connection to that port is refused.
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        close(fd);
        return ntohs(a.sin_port);
    }

    static std::string Decode(const std::string& s) {
        std::string r;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') {
                r += ' ';
            } else if (s[i] == '%' && i + 2 < s.size()) {
                r += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                r += s[i];
            }
        }
        return r;
    }

private:
    void Loop() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms timeout brings the loop back to check stop_ even when no client connects.
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            Serve(c);
            close(c);
        }
    }
    void Serve(int c) {
        std::string in;
        char buf[4096];
        size_t headEnd = std::string::npos;
        // The head may arrive in several pieces and the blank line may be split between two, so
        // the whole input is searched after each read. A peer that closes before then gets no
        // answer.
        while (headEnd == std::string::npos) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            in.append(buf, static_cast<size_t>(n));
            headEnd = in.find("\r\n\r\n");
        }
        Request req;
        const std::string head = in.substr(0, headEnd);
        size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        req.method = first.substr(0, first.find(' '));
        // Takes what lies between the first and the last space: "GET /a HTTP/1.1" gives "/a".
        req.path = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
        // at stands on the line break before a header, hence the + 2. The head was cut before its
        // blank line, so the last header has no break after it and runs to the end.
        for (size_t at = lineEnd; at != std::string::npos && at < head.size();) {
            size_t next = head.find("\r\n", at + 2);
            std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
            if (auto colon = line.find(':'); colon != std::string::npos) {
                std::string name = line.substr(0, colon), value = line.substr(colon + 1);
                // HTTP header names ignore case, so they are stored in one form for lookups such
                // as content-length.
                for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                while (!value.empty() && value.front() == ' ') value.erase(0, 1);
                req.headers[name] = value;
            }
            at = next;
        }
        size_t length = req.headers.count("content-length") ? std::stoul(req.headers["content-length"]) : 0;
        // Reads don't stop at the blank line, so the start of the body may already be in the
        // buffer; only the rest is still to be received.
        req.body = in.substr(headEnd + 4);
        while (req.body.size() < length) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            // If the peer closes early, the handler still gets the shorter body.
            if (n <= 0) break;
            req.body.append(buf, static_cast<size_t>(n));
        }
        // Pairs are split before decoding, so an encoded & or = stays part of its value. "a=1&b"
        // gives a as "1" and b as an empty string.
        for (size_t at = 0; at < req.body.size() && req.method == "POST";) {
            size_t amp = req.body.find('&', at);
            std::string pair = req.body.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
            auto eq = pair.find('=');
            req.form[Decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : Decode(pair.substr(eq + 1));
            at = amp == std::string::npos ? req.body.size() : amp + 1;
        }
        Response res = handler_(req);
        std::string out = "HTTP/1.1 " + std::to_string(res.status) + " Status\r\nContent-Type: " + res.type +
                          "\r\nContent-Length: " + std::to_string(res.body.size()) + "\r\nConnection: close\r\n\r\n" +
                          res.body;
        for (size_t sent = 0; sent < out.size();) {
            // send may take only part of the data, so the loop goes on from what was sent.
            // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that
            // would end the test process.
            ssize_t n = send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
    }

    Handler handler_;
    int fd_ = -1, port_ = 0;
    // Atomic because the destroying thread sets it while the server thread reads it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tc::test
