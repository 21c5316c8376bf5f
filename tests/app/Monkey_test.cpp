// The shipped game in process, played by a careless player from a fixed seed: taps on
// live buttons and colliders and at random points, during loads and fades, twice in a
// row, the back key, focus lost and back, the network, ad fill, ad and consent answers,
// the wall clock moved on. What a player would notice must not happen: an error in
// the log, frames that stop, a save file or preference store left unreadable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/BackKey.h"
#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/PointerDriver.h"
#include "app/Solver.h"
#include "level/GameManager.h"
#include "level/Level_Manager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Trace.h"
#include "platform/core/WallClock.h"
#include "platform/data/PreferenceStore.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/ShippedGame.h"

namespace tc {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kDt = 1.0 / 30;

json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

class Monkey : public test::ShippedWorld, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        ShippedWorld::SetUp();
        // Even seeds meet the consent form at start, so its answers land on a form.
        if (GetParam() % 2 == 0) Settings::Set("consentRequired", true);
    }
};

// A point a player's finger can reach on the object: near its aim (the driver's),
// anywhere on a rectangle's middle, in viewport pixels.
bool ScreenPoint(const app::PointerDriver& pointer, GameObject& g, std::mt19937& rng, Vector2& at) {
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    if (!Camera::main() && !dynamic_cast<RectTransform*>(&g.transform())) return false;
    at = pointer.Aim(g);
    if (auto* rt = dynamic_cast<RectTransform*>(&g.transform())) {
        Rect r = rt->screenRect();
        at = {at.x + jitter(rng) * r.width, at.y + jitter(rng) * r.height};
    }
    return true;
}

TEST_P(Monkey, CarelessPlayLogsNoErrorAndLeavesASaneSave) {
    Engine& engine = engine_;
    Random::InitState(GetParam());
    WallClock::UseSimulated(DateTime(2026, 3, 14, 9, 0, 0, 60));
    HeadlessOptions ho;
    ho.fixedDt = kDt;
    test::ShippedRun run(engine, ho);
    ASSERT_TRUE(run.loop);
    app::ScriptHooks& hooks = run.hooks;

    std::mt19937 rng(GetParam());
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    auto anywhere = [&] {
        return Vector2{std::uniform_real_distribution<float>(0, static_cast<float>(Screen::width()))(rng),
                       std::uniform_real_distribution<float>(0, static_cast<float>(Screen::height()))(rng)};
    };
    long long frames = 0;
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const long long before = engine.frameCount();
            hooks.frame();
            ++frames;
            ASSERT_EQ(engine.frameCount(), before + 1) << "the frame did not advance";
        }
    };
    // The one pointer of the automation; a careless player's touch that a finger could
    // not make (outside the view) is simply not made.
    app::PointerDriver pointer(engine, [&] { step(1); });
    auto tap = [&](Vector2 at, int held) {
        try {
            pointer.TapAt(at, held);
        } catch (const app::PointerRefused&) {
        }
    };
    auto liveButtons = [&] {
        std::vector<Button*> r;
        for (Button* b : engine.FindObjectsOfType<Button>(false))
            if (b->IsInteractable()) r.push_back(b);
        return r;
    };
    auto liveColliders = [&] { return engine.FindObjectsOfType<Collider2D>(false); };

    // A few simulated minutes of play; the frame count, not the host, ends it.
    const long long total = static_cast<long long>(300 / kDt);
    int solves = 0;
    while (frames < total && !::testing::Test::HasFatalFailure()) {
        const bool inLevel = GameManager::Instance && GameManager::Instance->current_Level;
        int roll = static_cast<int>(pick(100));
        // In a level the tools and the patient are colliders: half the button taps go there.
        if (inLevel && roll < 45 && chance(0.5)) roll = 45 + static_cast<int>(pick(17));
        Vector2 at;
        if (roll < 45) {
            auto buttons = liveButtons();
            if (!buttons.empty() && ScreenPoint(pointer, buttons[pick(buttons.size())]->gameObject(), rng, at)) {
                tap(at, 1 + static_cast<int>(pick(3)));
                // Twice on the same button, as an impatient player does.
                if (chance(0.2)) {
                    step(static_cast<int>(pick(2)));
                    tap(at, 1);
                }
            }
        } else if (roll < 55) {
            auto cols = liveColliders();
            if (!cols.empty() && ScreenPoint(pointer, cols[pick(cols.size())]->gameObject(), rng, at)) tap(at, 1 + static_cast<int>(pick(4)));
        } else if (roll < 62) {
            auto cols = liveColliders();
            if (!cols.empty() && ScreenPoint(pointer, cols[pick(cols.size())]->gameObject(), rng, at)) {
                Vector2 to = anywhere();
                if (chance(0.5)) ScreenPoint(pointer, cols[pick(cols.size())]->gameObject(), rng, to);
                try {
                    pointer.DragAt(at, to, (3 + static_cast<int>(pick(15))) * kDt);
                } catch (const app::PointerRefused&) {
                }
            }
        } else if (roll < 68) {
            tap(anywhere(), 1 + static_cast<int>(pick(3)));
        } else if (roll < 73) {
            app::OnBackKey();
        } else if (roll < 76) {
            engine.SetFocus(false);
            step(static_cast<int>(pick(10)));
            engine.SetFocus(true);
        } else if (roll < 79) {
            hooks.setOnline(chance(0.5));
        } else if (roll < 82) {
            hooks.adsFill(chance(0.6));
        } else if (roll < 87) {
            hooks.adsClose();
        } else if (roll < 91) {
            hooks.consentAnswer(chance(0.5));
        } else if (roll < 93) {
            WallClock::Advance(3600.0 * static_cast<double>(1 + pick(30)));
        } else if (roll < 94 && inLevel) {
            // The phone put down mid-level: its countdown may run out.
            step(static_cast<int>((20 + pick(100)) / kDt));
        } else if (roll < 96 && solves < 6) {
            // Now and then a level is played through, so its completion panel and the
            // next level are reached too. A careless player may have paused or failed it.
            if (inLevel) {
                ++solves;
                try {
                    app::Solver(engine, [&] { step(1); }, [&] { return frames >= total || ::testing::Test::HasFatalFailure(); })
                        .SolveLevel();
                } catch (const app::SolverStuck&) {
                    // The taps just before may have left the level for the menu.
                }
            }
        }
        step(static_cast<int>(pick(4)) + (chance(0.15) ? static_cast<int>(pick(60)) : 0));
    }
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The careless player got around: the menu's screens and a level.
    std::set<std::string> reached;
    for (const json& e : Trace::Captured()) {
        if (e.value("ev", "") == "scene") reached.insert(e.value("name", ""));
        if (e.value("ev", "") == "screen" && e.value("shown", false)) reached.insert(e.value("name", ""));
    }
    for (const char* where : {"Menu", "LevelSelection", "Shop", "DailyReward", "Gameplay", "GameplayUI"})
        EXPECT_TRUE(reached.count(where)) << where;
    Input::PointerUp({0, 0});
    step(1);

    // What leaves the game: the record is saved on the focus loss.
    engine.SetFocus(false);
    step(1);

    // A video the network did not fill is logged at error level by design; the
    // player sees only the reward buttons wait for the next load.
    std::string errors;
    for (const LogLine& l : Log::Captured())
        if (l.level == LogLevel::Error && l.msg != "Rewarded ad failed to load an ad with error : No fill.") errors += "\n  " + l.msg;
    EXPECT_EQ(errors, "") << "seed " << GetParam();

    const fs::path save = data_ / "SaveData.json";
    ASSERT_TRUE(fs::exists(save));
    json record;
    ASSERT_NO_THROW(record = ReadJson(save));
    const int totalLevels = record.at("totalLevels").get<int>();
    EXPECT_EQ(totalLevels, static_cast<int>(std::distance(fs::directory_iterator(fs::path(TC_SOURCE_DIR) / "assets/Levels"), {})));
    EXPECT_GE(record.at("totalCoins").get<int>(), 0);
    EXPECT_GE(record.at("levelsUnlocked").get<int>(), 1);
    EXPECT_LE(record.at("levelsUnlocked").get<int>(), totalLevels + 1);
    size_t days = 0;
    const json daily = ReadJson(fs::path(TC_SOURCE_DIR) / "assets/UI/Daily.json");
    for (const json& c : daily.at("components"))
        if (c.value("type", "") == "DailyReward_Manager") days = c.at("RewardDayBtns").size();
    EXPECT_GT(days, 0u);
    const int day = record.at("DR_RewardCollected").get<int>();
    EXPECT_GE(day, 0);
    EXPECT_LT(day, static_cast<int>(days));
    const std::string nextClaim = record.at("DR_LastClaimTime").get<std::string>();
    DateTime parsed;
    if (!nextClaim.empty()) {
        EXPECT_TRUE(DateTime::TryParse(nextClaim, parsed)) << nextClaim;
    }

    // The preference store opens again as written, not as a damaged file.
    PreferenceStore::Close();
    Log::ClearCaptured();
    PreferenceStore::Open(data_ / "prefs.db");
    EXPECT_TRUE(PreferenceStore::HasKey("Version"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    bool damaged = false;
    for (auto& e : fs::directory_iterator(data_.path()))
        if (e.path().filename().string().find("damaged") != std::string::npos) damaged = true;
    EXPECT_FALSE(damaged);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(1u, 4u, 11u, 2026u));

}  // namespace
}  // namespace tc
