// The renderer keeps the unchanged leading part of a frame drawn in a texture and
// draws only the rest each frame. On a shipped level in play (the patient, the
// tray, the hand moving, the countdown) its frames must be those of drawing
// everything afresh, up to a hair of rounding where pictures blend at their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/FrameLoop.h"
#include "level/GameManager.h"
#include "level/Level_Manager.h"
#include "persistence/General_Manager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlSoftwareFrame.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/graphics/Camera.h"
#include "platform/services/ConsentStandIn.h"
#include "platform/services/RewardedVideo.h"
#include "platform/ui/RetainedLayer.h"
#include "screens/MenuUI_Manager.h"
#include "support/ShippedGame.h"

namespace tc {
namespace {

std::vector<uint32_t> Pixels(const SdlSoftwareFrame& f) {
    std::vector<uint32_t> v;
    v.reserve(static_cast<size_t>(f.width()) * f.height());
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x) v.push_back(f.At(x, y));
    return v;
}

int ChannelDifference(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return d;
}

class RetainedDraw : public test::ShippedWorld {
protected:
    void SetUp() override {
        ShippedWorld::SetUp();
        WallClock::UseSimulated(DateTime(2026, 3, 14, 9, 0, 0, 60));
    }
};

TEST_F(RetainedDraw, FramesOfAShippedLevelEqualDrawingEverything) {
    Engine& engine = engine_;
    Random::InitState(1);  // the generator is the engine's
    SdlSoftwareFrame frame(540, 960);  // canvases fit it from the first scene on
    test::ShippedRun game(engine, HeadlessOptions{});
    ASSERT_TRUE(game.loop);
    app::FrameLoop& loop = *game.loop;
    auto step = [&] {
        ConsentStandIn::Answer(true);
        RewardedVideo::CloseShowing();
        loop.Frame();
    };
    for (int i = 0; i < 1200 && !(MenuUI_Manager::instance && General_Manager::Instance); ++i) step();
    ASSERT_TRUE(General_Manager::Instance) << "the menu did not open";
    General_Manager::Instance->currentLevelNo = 0;
    engine.LoadSceneNow(engine.BuildIndexOf("Gameplay"));
    for (int i = 0; i < 1200 && !(GameManager::Instance && !GameManager::Instance->IsGamePlayHalted); ++i) step();
    ASSERT_TRUE(GameManager::Instance && !GameManager::Instance->IsGamePlayHalted) << "the level did not start";

    // The start view's zoom moves every pixel; kept parts start once the camera rests.
    for (int i = 0, still = 0; i < 1200 && still < 10; ++i) {
        float before = Camera::main()->orthographicSize;
        step();
        still = Camera::main()->orthographicSize == before ? still + 1 : 0;
    }
    for (int moment = 0; moment < 3; ++moment) {
        SCOPED_TRACE(testing::Message() << "moment " << moment);
        frame.SetRetained(true);
        for (int i = 0; i < RetainedLayer::kGrowAfterFrames + 5; ++i) {
            step();
            frame.Draw();
        }
        ASSERT_GT(frame.retainedItems(), 0u) << "nothing was kept: the comparison would prove nothing";
        std::vector<uint32_t> kept = Pixels(frame);
        frame.SetRetained(false);
        frame.Draw();
        std::vector<uint32_t> fresh = Pixels(frame);
        size_t off = 0;
        int worst = 0;
        for (size_t i = 0; i < kept.size(); ++i) {
            int d = ChannelDifference(kept[i], fresh[i]);
            worst = std::max(worst, d);
            if (d > 2) ++off;
        }
        EXPECT_LE(off, kept.size() / 1000) << "pixels more than 2 levels off; the worst " << worst;
        EXPECT_LE(worst, 24) << "a pixel far off: something drawn in the wrong place or not at all";
    }
}

}  // namespace
}  // namespace tc
