/*
 * Plays a sprite sheet on one object and reads back which sprite its renderer shows. Make builds
 * the root object "Book", which carries both the renderer and the changer that points at it. The
 * object is active from the start, so the clock runs as soon as frames are stepped and no Start
 * call is needed.
 */
#include "substeps/SpriteChanger.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/graphics/SpriteRenderer.h"
#include "substeps/SubstepScene.h"

namespace tc {
namespace {

using nlohmann::json;

class SpriteChangerTest : public test::SubstepScene {
protected:
    void Make(json sheet, float delay) {
        // The template names sprites by path, so they must be in the cache before Build. Null
        // entries are skipped and stay empty slots.
        for (auto& f : sheet)
            if (f.is_string()) test::CacheSprite(f.get<std::string>());
        Build(json{{"name", "Book"},
                   {"components",
                    {{{"type", "SpriteRenderer"}},
                     {{"type", "SpriteChanger"}, {"spriteRenderer", "Book"}, {"spriteSheet", sheet}, {"timeDelay", delay}}}}}
                  .dump());
    }
    std::string Shown() {
        auto& s = root_->GetComponent<SpriteRenderer>()->sprite;
        return s ? s->path : "-";
    }
};

TEST_F(SpriteChangerTest, LoopsTheSheetOneFramePerDelay) {
    Make({"book/0", "book/1", "book/2", "book/3"}, 0.1f);
    Run(0.05);
    EXPECT_EQ(Shown(), "-");  // nothing until the first delay has passed
    std::vector<std::string> seen;  // each change, in order
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        if (Shown() != "-" && (seen.empty() || seen.back() != Shown())) seen.push_back(Shown());
    }
    // About every 0.1 s: a frame's time over the delay is dropped, never carried.
    ASSERT_GE(seen.size(), 8u);
    // The run covers 1.05 s, so a delay of 0.1 s allows at most 10 changes. With each interval
    // stretched to 0.11 s there are 9.
    EXPECT_LE(seen.size(), 10u);
    seen.resize(8);
    EXPECT_EQ(seen, (std::vector<std::string>{"book/0", "book/1", "book/2", "book/3", "book/0", "book/1", "book/2", "book/3"}));
}

TEST_F(SpriteChangerTest, AnEmptySlotClearsTheSprite) {
    Make({"book/0", nullptr}, 0.1f);
    // 0.15 s falls between the first change near 0.1 s and the second near 0.2 s. The next 0.1 s
    // ends before the third.
    Run(0.15);
    EXPECT_EQ(Shown(), "book/0");
    Run(0.1);
    EXPECT_EQ(Shown(), "-");
}

TEST_F(SpriteChangerTest, AnEmptySheetIsRejectedAtLoad) {
    // The sheet is left out of the template altogether, which must be refused like an empty one.
    const std::string why = Rejection(
        json{{"name", "Book"},
             {"components", {{{"type", "SpriteRenderer"}}, {{"type", "SpriteChanger"}, {"spriteRenderer", "Book"}}}}}
            .dump());
    EXPECT_NE(why.find("spriteSheet"), std::string::npos) << why;
}

}  // namespace
}  // namespace tc
