#pragma once
// Crash tests: a forked child works until it is killed at a chosen moment, and the
// parent then checks what the child left on disk.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <thread>

namespace tc::test {

// A T in memory shared with forked children, for the atomics through which a child
// reports its progress. The child's copy is never destroyed (it ends by a signal).
template <class T>
class SharedBlock {
public:
    SharedBlock() {
        void* mem = mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED) throw std::runtime_error("cannot map a shared block");
        p_ = new (mem) T{};
    }
    ~SharedBlock() {
        p_->~T();
        munmap(p_, sizeof(T));
    }
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;
    T* operator->() const { return p_; }

private:
    T* p_ = nullptr;
};

// Forks a child that runs `work`, which should loop until killed; waits until
// `started()` holds (at most 10 s, so a slow start-up under the sanitizers does not
// eat the window), lets the child go on for `delay`, then sends SIGKILL. Returns
// the child's wait status: see KilledBySigkill.
inline int KillWhileWorking(const std::function<void()>& work, const std::function<bool()>& started,
                            std::chrono::microseconds delay) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child == 0) {
        // The child must never return into the test framework.
        try {
            work();
        } catch (...) {
        }
        _exit(1);
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!started() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// False when the child ended on its own, so the kill proved nothing.
inline bool KilledBySigkill(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

// Rounds of a kill loop: `normal` in the test run, $TC_SOAK_ROUNDS under ./dev soak.
inline int KillRounds(int normal) {
    const char* v = std::getenv("TC_SOAK_ROUNDS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : normal;
}

// What a kill loop found, one line that ./dev soak gathers.
struct KillLoopFigures {
    int rounds = 0;
    int unreadable = 0;  // files that did not read back whole
    int backwards = 0;   // a value whose write had returned was gone
    int temporaries = 0; // left behind by the kills (removed at the next start)
    void Print(const char* loop) const {
        std::printf("[soak] %s: rounds %d, unreadable files %d, progress backwards %d, temporary files left %d\n", loop,
                    rounds, unreadable, backwards, temporaries);
        std::fflush(stdout);
    }
};

}  // namespace tc::test
