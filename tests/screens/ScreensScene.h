#pragma once
// The three scenes of the game in small form (tests/fixtures/screens/): a launch
// scene with the splash, a menu with its controller, bars and coin labels, and the
// gameplay scene of the level tests with its panels, under a real build list so
// that the screens' scene loads run. The run-long services are made first and kept
// across loads; the wall clock is simulated and the device offline.
#include <string>

#include "level/LevelScene.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/DateTime.h"
#include "platform/core/WallClock.h"
#include "platform/data/SceneLoader.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/MainThread.h"
#include "platform/services/Settings.h"
#include "screens/GP_UI_Manager.h"
#include "screens/MenuUI_Manager.h"

namespace tc::test {

class ScreensScene : public LevelScene {
protected:
    static constexpr const char* kStart = "2026-12-23T10:00:00.0000000+01:00";

    void SetUp() override {
        LevelScene::SetUp();
        Assets::SetRoot(std::filesystem::path(TC_SOURCE_DIR) / "tests/fixtures/screens");
        engine->SetBuildList({{"Launch", "scenes/Launch.json"}, {"Menu", "scenes/Menu.json"},
                              {"Gameplay", "scenes/Gameplay.json"}});
        engine->SetSceneBuilder(SceneLoader::Builder());
        WallClock::UseSimulated(DateTime::Parse(kStart));
        // Offline: the ad controller pays rewards at once, no video plays.
        DeviceBridge::SetReachable(false);
        DeviceBridge::SetLaunchOpener(false);
        MainThread::WaitForWorkers(true);
        for (const char* s : {"to_play", "played", "locked"}) CacheSprite(std::string("sprites/") + s + ".png");
    }

    // The run-long services through their start-up: the ad controller has loaded
    // the menu and the analytics client is ready.
    void StartServices() {
        Instantiate(Resources::Load("Services"));
        ASSERT_GT(RunUntil([] { return SceneManager::GetActiveScene().buildIndex == 1; }, 6), 0);
        Frames(1);
    }
    // Then scene `index` loaded now; stops before its first frame.
    void Open(int index) {
        StartServices();
        engine->LoadSceneNow(index);
    }
    General_Manager& Data() const { return *General_Manager::Instance; }
    GP_UI_Manager& Ui() const { return *GP_UI_Manager::instance; }
    MenuUI_Manager& Menu() const { return *MenuUI_Manager::instance; }
    static int ActiveScene() { return SceneManager::GetActiveScene().buildIndex; }
    static GameObject& Named(const std::string& path) {
        GameObject* g = GameObject::Find(path);
        if (!g) throw EngineError("no active object " + path);
        return *g;
    }
    // The clips of the sounds played so far, in order.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> r;
        for (auto& e : Trace::EventsOf("sound")) r.push_back(e.value("clip", ""));
        return r;
    }
    static std::shared_ptr<AudioClip> Clip(const std::string& path) {
        auto c = std::make_shared<AudioClip>();
        c->path = path;
        c->length = 0.2f;
        return c;
    }
    static std::vector<std::string> Toasts() {
        std::vector<std::string> r;
        for (auto& e : Trace::EventsOf("toast")) r.push_back(e.value("msg", ""));
        return r;
    }
};

}  // namespace tc::test
