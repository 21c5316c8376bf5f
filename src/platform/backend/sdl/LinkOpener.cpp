#include "platform/backend/sdl/LinkOpener.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/services/MainThread.h"

#if defined(__linux__)
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace tc {

namespace {
// An opener still running after this long has handed the link to a browser that
// it now waits for: that is success, whatever it says when the browser closes.
constexpr double kAnswerSeconds = 10;
}  // namespace

void LinkOpener::Open(const std::string& url, std::function<void(bool)> done) {
    auto inbox = MainThread::Inbox();
#if defined(__linux__)
    std::string arg = url;
    char program[] = "xdg-open";
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        inbox->Post([done] { done(false); });
        return;
    }
    // Detached, not a worker of the engine: the opener may live as long as the
    // browser it started, and quitting the game must not wait for that.
    std::thread([pid, inbox, done = std::move(done)] {
        const auto start = std::chrono::steady_clock::now();
        int status = 0;
        const bool ended = waitpid(pid, &status, 0) == pid;
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool opened = took > kAnswerSeconds || (ended && WIFEXITED(status) && WEXITSTATUS(status) == 0);
        inbox->Post([done, opened] { done(opened); });
    }).detach();
#else
    const bool opened = SDL_OpenURL(url.c_str()) == 0;
    inbox->Post([done = std::move(done), opened] { done(opened); });
#endif
}

}  // namespace tc
