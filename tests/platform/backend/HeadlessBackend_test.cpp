/*
 * Runs the engine under the headless backend and checks its three duties: steps of a fixed length,
 * an end after a given number of seconds, and screenshots as PNG files. The fixture loads a scene
 * and sets a simulated wall clock; Open then creates the backend and a frame loop over it and the
 * current engine. A test that replaces the engine therefore has to call Open again before it runs
 * frames.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "app/App.h"
#include "app/FrameLoop.h"
#include "platform/core/DateTime.h"
#include "platform/core/WallClock.h"
#include "platform/graphics/ImageHeader.h"
#include "platform/data/TempDir.h"
#include "support/EngineTest.h"

namespace tc {
namespace {

const DateTime kStart = DateTime::Parse("2024-03-01T09:00:00+02:00");

class HeadlessBackendTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Lets SDL work without a display; it has to be set before a backend is opened.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WallClock::UseSimulated(kStart);
        engine->SetBuildList({{"Zero", ""}, {"Menu", ""}});
        // Every scene is built empty, as the tests need only scene names and changes.
        engine->SetSceneBuilder([](const BuildEntry&) { return [](Scene&) {}; });
        engine->LoadSceneNow(0);
    }
    // On failure the error is reported and null returned, with no new loop made. The loop is built
    // on the returned backend, so the caller keeps that backend while it runs frames.
    std::unique_ptr<HeadlessBackend> Open(const HeadlessOptions& o) {
        std::string error;
        auto hb = app::OpenHeadlessBackend(o, error);
        EXPECT_TRUE(hb) << error;
        if (hb) loop = std::make_unique<app::FrameLoop>(*engine, *hb);
        return hb;
    }
    std::unique_ptr<app::FrameLoop> loop;
};

TEST_F(HeadlessBackendTest, FixedStepFramesAdvanceRealScaledAndWallTimeExactly) {
    struct Case {
        double dt;
        int frames;
        float timeScale;
        double real, scaled;  // seconds after the frames
        double tolerance;     // 0 where every step is exact in binary
        TimeSpan wall;
    };
    // Sixty-fourths, eighths and quarters add up without rounding: 10 x 0.25 = 2.5 s real and, at
    // scale 0.5, 1.25 s scaled. At scale 0 the scaled time stays 0 while real and wall time go on.
    for (const Case& c : {Case{1.0 / 64, 64, 1, 1.0, 1.0, 0, TimeSpan(0, 0, 1)},
                          Case{0.25, 10, 0.5f, 2.5, 1.25, 0, TimeSpan::FromMilliseconds(2500)},
                          Case{0.125, 8, 0, 1.0, 0, 0, TimeSpan(0, 0, 1)},
                          // a sixtieth is not exact: the wall clock still lands on the tick
                          Case{1.0 / 60, 600, 1, 10.0, 10.0, 1e-5, TimeSpan(0, 0, 10)}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " x " << c.frames << " at scale " << c.timeScale);
        // A new engine and a reset clock for each case, so that frame count and times start from
        // zero.
        engine.reset();
        engine = std::make_unique<Engine>();
        WallClock::UseSimulated(kStart);
        engine->set_timeScale(c.timeScale);
        HeadlessOptions o;
        o.fixedDt = c.dt;
        auto hb = Open(o);
        for (int i = 0; i < c.frames; ++i) loop->Frame();
        EXPECT_EQ(engine->frameCount(), c.frames);
        EXPECT_FLOAT_EQ(engine->unscaledDeltaTime(), static_cast<float>(c.dt));
        if (c.tolerance == 0) {
            EXPECT_EQ(engine->unscaledTime(), c.real);
            EXPECT_EQ(engine->time(), c.scaled);
        } else {
            EXPECT_NEAR(engine->unscaledTime(), c.real, c.tolerance);
            EXPECT_NEAR(engine->time(), c.scaled, c.tolerance);
        }
        // Compared tick for tick even for sixtieths, so rounding in single steps must not add up
        // over 600 frames.
        EXPECT_EQ((WallClock::Now() - kStart).Ticks(), c.wall.Ticks());
    }
}

TEST_F(HeadlessBackendTest, TheCapIsReachedWithinHalfAFrameOfItsSeconds) {
    struct Case {
        std::optional<double> seconds;
        int framesToCap;  // -1: never within 1000 frames
    };
    // With the default step of a sixtieth, 59 frames last 0.9833 s, which is 0.0067 short of 0.99
    // and within half a frame (0.0083), so the run ends there. A cap of 0 is finished before any
    // frame.
    for (const Case& c : {Case{1.0, 60}, Case{0.0, 0}, Case{0.99, 59}, Case{std::nullopt, -1}}) {
        SCOPED_TRACE(c.seconds.value_or(-1));
        engine.reset();
        engine = std::make_unique<Engine>();
        HeadlessOptions o;
        o.seconds = c.seconds;
        auto hb = Open(o);
        int n = 0;
        // The bound of 1000 ends the loop for the case without a cap.
        while (!hb->Finished(*engine) && n < 1000) {
            loop->Frame();
            ++n;
        }
        EXPECT_EQ(n, c.framesToCap < 0 ? 1000 : c.framesToCap);
    }
}

std::optional<ImageHeader> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return ImageHeader::ProbePng(bytes);
}

TEST_F(HeadlessBackendTest, ScreenshotsAtEachSceneChangeAndByName) {
    test::TempDir tmp;
    HeadlessOptions o;
    o.screenshotDir = tmp / "shots" / "run";  // made when missing
    auto hb = Open(o);
    ASSERT_TRUE(hb->takesScreenshots());
    for (int i = 0; i < 3; ++i) loop->Frame();  // the same scene: no new picture
    // Scene Zero was loaded before the backend opened and still gets its picture; this change
    // brings the second one, and the extra frame after it must add none.
    SceneManager::LoadScene("Menu");
    loop->Frame();
    loop->Frame();
    hb->Shot("after-menu");

    std::set<std::string> files;
    for (auto& e : std::filesystem::directory_iterator(o.screenshotDir)) files.insert(e.path().filename().string());
    // The whole set is compared, so a picture too many fails as well as a missing one.
    EXPECT_EQ(files, (std::set<std::string>{"scene-0-Zero.png", "scene-1-Menu.png", "after-menu.png"}));
    for (const std::string& f : files) {
        auto png = ReadPng(o.screenshotDir / f);
        ASSERT_TRUE(png) << f << " is not a PNG";
        EXPECT_EQ(png->width, 540) << f;
        EXPECT_EQ(png->height, 960) << f;
    }
    EXPECT_TRUE(Log::Captured().empty());
}

}  // namespace
}  // namespace tc
