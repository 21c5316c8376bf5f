// Every link button of the shipped menu answers on screen on a desktop that cannot
// open links (no browser, no graphical session): pressed by the pointer, each one
// asks the opener, and its failure shows a toast with where the link leads, the
// link on the clipboard. With TC_SHOT_DIR set the run leaves its pictures there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/FrameLoop.h"
#include "app/PointerDriver.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/WallClock.h"
#include "platform/data/TempDir.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/MainThread.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/RectTransform.h"
#include "support/ShippedGame.h"

namespace tc {
namespace {

namespace fs = std::filesystem;
constexpr double kDt = 1.0 / 30;

class LinkButtonsTest : public test::ShippedWorld {
protected:
    void SetUp() override {
        ShippedWorld::SetUp();
        DeviceBridge::SetReachable(false);  // the promotion slots keep their own links
        DeviceBridge::SetLaunchOpener(true);
        // The desktop's opener fails, later and on the main thread, as a missing browser does.
        DeviceBridge::SetDesktopCalls({[](const std::string&, std::function<void(bool)> done) {
                                           MainThread::Post([done] { done(false); });
                                       },
                                       [this](const std::string& text) {
                                           copied_.push_back(text);
                                           return true;
                                       }});
    }
    test::TempDir shots_;
    std::vector<std::string> copied_;
};

GameObject* Find(Engine& engine, const std::string& path) {
    for (Scene* s : {&engine.activeScene(), &engine.keptScene()})
        for (auto& root : s->roots()) {
            const std::string first = path.substr(1, path.find('/', 1) - 1);
            if (root->name() != first) continue;
            if (path.find('/', 1) == std::string::npos) return root.get();
            if (Transform* t = root->transform().Find(path.substr(path.find('/', 1) + 1))) return &t->gameObject();
        }
    return nullptr;
}

TEST_F(LinkButtonsTest, EveryLinkButtonOfTheMenuAnswersWithAToastWhenTheDesktopCannotOpenIt) {
    Engine& engine = engine_;
    WallClock::UseSimulated(DateTime(2026, 3, 14, 9, 0, 0, 60));  // the engine's clock
    HeadlessOptions ho;
    ho.fixedDt = kDt;
    const char* keep = std::getenv("TC_SHOT_DIR");
    ho.screenshotDir = keep ? fs::path(keep) : shots_.path();
    test::ShippedRun game(engine, ho);
    ASSERT_TRUE(game.loop);
    app::FrameLoop& loop = *game.loop;
    HeadlessBackend* backend = game.backend.get();
    auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) loop.Frame();
    };
    app::PointerDriver pointer(engine, [&] { loop.Frame(); });
    auto tap = [&](const std::string& path) {
        GameObject* g = Find(engine, path);
        ASSERT_TRUE(g) << path;
        pointer.Tap(*g);  // only as a finger could: in view, drawn, topmost
    };
    run(8);  // the menu
    ASSERT_TRUE(Find(engine, "/MenuUI/MainMenu"));

    const char* buttons[] = {"/MenuUI/MainMenu/MoreGames", "/MenuUI/MainMenu/HouseAd", "/MenuUI/MainMenu/PromoSlot1",
                             "/MenuUI/MainMenu/PromoSlot2", "SETTINGS", "/MenuUI/Settings/Body/Panel/Rate",
                             "/MenuUI/Settings/Body/Panel/More", "/MenuUI/Settings/Body/Panel/Privacy"};
    for (const char* path : buttons) {
        if (std::string(path) == "SETTINGS") {
            tap("/MenuUI/MainMenu/SettingsBtn");
            run(1.5);
            continue;
        }
        SCOPED_TRACE(path);
        Trace::ClearCaptured();
        copied_.clear();
        tap(path);
        run(0.3);
        auto urls = Trace::EventsOf("url");
        ASSERT_EQ(urls.size(), 1u) << "the opener was asked";
        const std::string url = urls[0]["url"];
        auto toasts = Trace::EventsOf("toast");
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0]["msg"], "The link could not be opened. It leads to:\n" + url + "\n(copied to the clipboard)");
        EXPECT_EQ(OverlayLayer::CurrentToast(), toasts[0]["msg"].get<std::string>()) << "it shows";
        EXPECT_EQ(copied_, std::vector<std::string>{url});
        if (std::string(path) == "/MenuUI/Settings/Body/Panel/Rate") backend->Shot("link_failure_settings");
        if (std::string(path) == "/MenuUI/MainMenu/HouseAd") backend->Shot("link_failure_menu");
        run(5.5);  // the toast goes before the next press
    }
    EXPECT_TRUE(fs::exists(ho.screenshotDir / "link_failure_menu.png"));
    for (auto& l : Log::Captured()) EXPECT_NE(l.level, LogLevel::Error) << l.msg;
}

}  // namespace
}  // namespace tc
