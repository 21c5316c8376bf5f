/*
 * Shuts the engine down while a GET and a form POST are still waiting, and checks that the
 * shutdown takes under a second and leaves neither marked as done. A local listener that sends no
 * reply keeps both requests open for as long as the test needs.
 */
#include "platform/services/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/MainThread.h"
#include "promotion/LoopbackServer.h"

namespace tc {
namespace {

// Takes the connection and never answers: a request waits for its time limit.
class SilentPeer {
public:
    SilentPeer() : fd_(test::LoopbackServer::Listen(8, port_)) {}
    ~SilentPeer() { close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/answer"; }

private:
    // Must stay declared above fd_: members are initialised in declaration order, so this 0 is set
    // before Listen receives port_. The other way round, the 0 would be written after Listen.
    int port_ = 0;
    int fd_ = -1;
};

TEST(WebRequestTest, PendingRequestsAtQuitEndWithinASecond) {
    Log::SetEcho(false);
    SilentPeer peer;
    auto engine = std::make_unique<Engine>();
    auto get = WebRequest::Get(peer.Url());
    auto post = WebRequest::PostForm(peer.Url(), {{"package", "x"}});
    engine->StepFrames(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // both are waiting on the peer now
    ASSERT_FALSE(get->isDone);

    const auto start = std::chrono::steady_clock::now();
    engine.reset();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_FALSE(get->isDone) << "a result after the engine went is dropped";
    EXPECT_FALSE(post->isDone);
}

}  // namespace
}  // namespace tc
