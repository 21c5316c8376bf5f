#include "platform/backend/sdl/LinkOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/data/File.h"
#include "platform/data/TempDir.h"
#include "support/EngineTest.h"

namespace tc::test {
namespace {

// The desktop's opener is looked up on PATH; here PATH holds only a stand-in that
// answers as the real one would, so no browser is ever started.
class LinkOpenerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (const char* p = std::getenv("PATH")) oldPath_ = p;
        setenv("PATH", bin_.path().c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        EngineTest::TearDown();
    }
    void Opener(const std::string& script) {
        const auto file = bin_ / "xdg-open";
        File::WriteAllText(file, "#!/bin/sh\n" + script + "\n");
        chmod(file.c_str(), 0755);
    }
    // Frames until the answer comes (host time: the opener is a process of its own).
    std::optional<bool> Answer(const std::string& url) {
        std::optional<bool> answer;
        LinkOpener::Open(url, [&](bool opened) { answer = opened; });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!answer && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return answer;
    }

    TempDir bin_;
    std::string oldPath_;
};

TEST_F(LinkOpenerTest, SaysWhetherTheDesktopOpenedTheLink) {
    const std::string url = "https://store.example/apps/details?id=com.example&referrer=utm_source%3Dx";
    EXPECT_EQ(Answer(url), false) << "no opener installed";
    Opener("exit 4");  // what it says without a browser
    EXPECT_EQ(Answer(url), false);
    Opener("[ \"$1\" = '" + url + "' ] && [ $# -eq 1 ]");  // the link as its one argument, untouched
    EXPECT_EQ(Answer(url), true);
}

}  // namespace
}  // namespace tc::test
