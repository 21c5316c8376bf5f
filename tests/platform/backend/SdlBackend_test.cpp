/*
 * Checks what the window remembers between runs, on SDL's offscreen driver. Start opens a backend
 * on a state file in the fixture's temporary directory, and destroying that backend writes the
 * file again, so two backends in a row act as two runs. A test lets a first run write the file or
 * puts its own text there with Keep, then compares CurrentWindowState with the expected place,
 * size and mode.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/JsonText.h"
#include "platform/core/Log.h"
#include "platform/data/File.h"
#include "platform/data/TempDir.h"
#include "support/EngineTest.h"

namespace tc {

// gtest finds this by argument-dependent lookup, so it stays beside WindowState in tc; inside the
// unnamed namespace it would not be found.
void PrintTo(const WindowState& s, std::ostream* os) {
    *os << s.width << "x" << s.height << " at " << s.x << "," << s.y << (s.fullscreen ? ", full screen" : "");
}

namespace {

// The window's habits across restarts, on SDL's offscreen driver: each Open is a
// start of the game, each destruction a close.
class SdlBackendTest : public test::EngineTest {
protected:
    // Sets offscreen and windowStateFile whatever the caller passed; the other options go through
    // unchanged.
    std::unique_ptr<SdlBackend> Start(BackendOptions o = {}) {
        o.offscreen = true;
        o.windowStateFile = dir / "window.json";
        std::string error;
        auto b = SdlBackend::Open(o, error);
        EXPECT_TRUE(b) << error;
        return b;
    }
    // SDL copies the event into its queue, and PumpEvents handles it before this returns, so the
    // caller can check the new mode at once.
    void PressF11(SdlBackend& b) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
        b.PumpEvents(*engine);
    }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // following Start reads it.
    void Keep(const std::string& text) { std::ofstream(dir / "window.json") << text; }
    // Needs a live backend, as SDL answers only while its video subsystem runs; on failure the
    // width stays 0.
    static SDL_Rect Display() {
        SDL_Rect r{};
        SDL_GetDisplayUsableBounds(0, &r);
        return r;
    }
    static bool Warned(const std::string& part) {
        for (auto& l : Log::Captured())
            if (l.level == LogLevel::Warning && l.msg.find(part) != std::string::npos) return true;
        return false;
    }
    test::TempDir dir;
};

TEST_F(SdlBackendTest, FullScreenAndTheWindowBehindItComeBackAfterARestart) {
    BackendOptions o;  // a first start's window, smaller than the offscreen display
    o.width = 400;
    o.height = 700;
    o.icon = std::filesystem::path(TC_SOURCE_DIR) / "assets/sprites/app_icon.svg";
    WindowState first;
    {
        auto b = Start(o);
        first = b->CurrentWindowState();
        EXPECT_FALSE(first.fullscreen);
        EXPECT_EQ(first.width, 400);
        EXPECT_EQ(first.height, 700);
        // Closing while full screen makes the file carry both the mode and the 400 x 700 window
        // behind it.
        PressF11(*b);
        EXPECT_TRUE(b->CurrentWindowState().fullscreen);
    }
    EXPECT_FALSE(Warned("no icon"));
    ASSERT_TRUE(File::Exists(dir / "window.json"));
    auto b = Start(o);
    WindowState restored = b->CurrentWindowState();
    EXPECT_TRUE(restored.fullscreen);
    PressF11(*b);  // out of full screen: the window as it was before
    WindowState back = b->CurrentWindowState();
    EXPECT_FALSE(back.fullscreen);
    EXPECT_EQ(back, first);
}

TEST_F(SdlBackendTest, AKeptWindowOpensWhereItWasWithinTheDisplays) {
    struct Case {
        const char* name;
        std::string kept;
        BackendOptions options;
        bool sameAsKept;  // else: checked below by name
    };
    BackendOptions sized;
    sized.width = 300;
    sized.height = 500;
    sized.sizeGiven = true;
    BackendOptions full;
    full.fullscreen = true;
    const std::vector<Case> cases = {
        {"as kept", R"({"x": 40, "y": 30, "width": 450, "height": 700, "fullscreen": false})", {}, true},
        {"off every display", R"({"x": -20000, "y": 9000, "width": 450, "height": 700, "fullscreen": false})", {}, false},
        {"larger than the display", R"({"x": 0, "y": 0, "width": 20000, "height": 20000, "fullscreen": false})", {}, false},
        {"--window wins over the kept size", R"({"x": 40, "y": 30, "width": 450, "height": 700, "fullscreen": false})", sized, false},
        {"--fullscreen wins over the kept state", R"({"x": 40, "y": 30, "width": 450, "height": 700, "fullscreen": false})", full, false},
    };
    // Opened just for the query: the bounds are taken before b closes, and Keep then replaces the
    // state that close wrote.
    const SDL_Rect d = [&] { auto b = Start(); return Display(); }();
    ASSERT_GT(d.w, 0);
    for (const Case& c : cases) {
        Keep(c.kept);
        auto b = Start(c.options);
        WindowState s = b->CurrentWindowState();
        std::string name = c.name;
        if (c.sameAsKept) {
            EXPECT_EQ(s, (WindowState{40, 30, 450, 700, false})) << name;
        } else if (name == "off every display") {
            // Centred in the usable bounds: with 1000 pixels from 0, x would be (1000 - 450) / 2 =
            // 275.
            EXPECT_EQ(s.x, d.x + (d.w - 450) / 2) << name;
            EXPECT_EQ(s.width, 450) << name;
        } else if (name == "larger than the display") {
            EXPECT_EQ(s.width, d.w) << name;
            EXPECT_EQ(s.height, d.h) << name;
        } else if (name == "--window wins over the kept size") {
            EXPECT_EQ(s, (WindowState{40, 30, 300, 500, false})) << name;
        } else {
            EXPECT_EQ(s, (WindowState{40, 30, 450, 700, true})) << name;
        }
    }
}

// One past the data files' bound is not read whole: padding makes a sound state too large.
TEST_F(SdlBackendTest, AnUnreadableKeptStateIsSaidAndTheWindowOpensAsNew) {
    // Its width and mode both differ from a new window's, so reading the padded copy after all
    // would show as 450 wide and full screen.
    const std::string sound = R"({"x": 40, "y": 30, "width": 450, "height": 700, "fullscreen": true})";
    const std::string cases[] = {
        "{\"x\": 1", "[]", "", "\x01\x02 not a state", R"({"x": 0, "y": 0, "width": -5, "height": 700, "fullscreen": false})",
        sound + std::string(JsonText::kMaxBytes, ' '),
    };
    for (const std::string& text : cases) {
        const std::string kept = text.substr(0, 80);
        // Without this, the warning of an earlier case would satisfy the check below.
        Log::ClearCaptured();
        Keep(text);
        {
            auto b = Start();
            WindowState s = b->CurrentWindowState();
            EXPECT_EQ(s.width, 540) << kept;
            EXPECT_FALSE(s.fullscreen) << kept;
        }
        EXPECT_TRUE(Warned("ignored the kept window state in " + (dir / "window.json").string())) << kept;
        // The close writes a sound state over the bad one.
        EXPECT_TRUE(WindowState::Load(dir / "window.json")) << kept;
    }
}

}  // namespace
}  // namespace tc
