#pragma once
// Scenes of the persistence tests: the run-long services (data and ads controllers),
// a menu with its controller, sound manager and coin labels, and screens built from
// JSON in the test. A fresh data directory and preference store per test; the wall
// clock is simulated and only moved by the test; the device is offline.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/AdsTypes.h"
#include "audio/GameAudioTypes.h"
#include "audio/SoundManager.h"
#include "persistence/General_Manager.h"
#include "persistence/PersistenceTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Trace.h"
#include "platform/core/WallClock.h"
#include "platform/data/AppData.h"
#include "platform/data/PreferenceStore.h"
#include "platform/data/TempDir.h"
#include "platform/data/Template.h"
#include "platform/graphics/Camera.h"
#include "platform/services/DeviceBridge.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/Text.h"
#include "screens/MenuUI_Manager.h"
#include "screens/ScreensTypes.h"
#include "support/CachedAssets.h"
#include "support/EngineTest.h"

namespace tc::test {

class MenuScene : public EngineTest {
protected:
    static constexpr double kDt = 0.02;  // seconds per headless frame
    // Local time one hour east of UTC.
    static DateTime StartTime() { return DateTime(2026, 12, 23, 8, 30, 0, 60); }

    void SetUp() override {
        EngineTest::SetUp();
        RegisterDataAssetLoaders();
        RegisterCameraType();
        RegisterGraphicsTypes();
        RegisterUiTypes();
        RegisterTweenTypes();
        RegisterAudioTypes();
        RegisterPersistenceTypes();
        RegisterScreensTypes();
        RegisterGameAudioTypes();
        RegisterAdsTypes();
        World();
    }
    // The engine's world: its screen, data directory, store, clock, network and sounds.
    void World() {
        Screen::Set(1080, 1920);
        AppData::SetDir(data_.path());
        PreferenceStore::Open(data_ / "prefs.db");
        WallClock::UseSimulated(StartTime());
        DeviceBridge::SetReachable(false);  // offline: a video's reward runs at once
        for (const char* c : {"complete", "click", "tick", "fail", "task", "welcome", "step1", "step2", "step3", "level",
                              "pain"})
            CacheClip(std::string("audio/") + c + ".wav");
    }
    // The next start of the game on the same data directory: a fresh engine, a fresh world.
    void Restart() {
        engine.reset();
        engine = std::make_unique<Engine>();
        World();
    }

    // A new run on an empty data directory, for tables of cases.
    void Fresh() {
        TearDown();
        for (auto& e : std::filesystem::directory_iterator(data_.path())) std::filesystem::remove_all(e.path());
        SetUp();
    }

    static Ref<GameObject> Make(const nlohmann::json& tree, const std::string& file = "test.json") {
        return Instantiate(*Template::FromJson(tree, file));
    }
    // The launch scene's services; the data controller loads before the first frame.
    void StartServices(nlohmann::json managerFields = nlohmann::json::object()) {
        managerFields["type"] = "General_Manager";
        Make({{"name", "Services"}, {"components", {managerFields, {{"type", "AdsController"}}}}}, "Services.json");
        Frames(1);
    }
    // A menu with its controller, sound manager and two coin labels.
    void OpenMenu() {
        Make(nlohmann::json::parse(R"({
          "name": "Menu", "rect": {}, "components": [{"type": "Canvas"}],
          "children": [
            {"name": "Sound", "id": "sound",
             "components": [{"type": "SoundManager", "music_Source": "#music", "sfx_Source": "#sfx",
                             "Complete_sound": "audio/complete.wav", "ButtonClick_sound": "audio/click.wav"}],
             "children": [
               {"name": "Music", "id": "music", "components": [{"type": "AudioSource", "playOnAwake": false}]},
               {"name": "Sfx", "id": "sfx", "components": [{"type": "AudioSource", "playOnAwake": false}]}]},
            {"name": "Coins", "id": "coins", "rect": {}, "components": [{"type": "Text"}]},
            {"name": "ShopCoins", "id": "shopcoins", "rect": {}, "components": [{"type": "Text"}]},
            {"name": "MainMenu", "id": "mainmenu", "rect": {}},
            {"name": "Controller",
             "components": [{"type": "MenuUI_Manager", "audiol_Manager": "#sound", "menu_Canvas": "#mainmenu",
                             "totalCoins_text": ["#coins", "#shopcoins"], "temp": ["#mainmenu"]}]}
          ]})"),
             "Menu.json");
        Frames(1);
    }

    General_Manager& Data() const { return *General_Manager::Instance; }
    SaveData& Record() const { return Data().SaveData; }
    MenuUI_Manager& Menu() const { return *MenuUI_Manager::instance; }
    std::string CoinLabel() const { return Menu().totalCoins_text.at(0)->text; }

    void Frames(int n) { engine->StepFrames(n, kDt); }
    void Run(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }

    static std::vector<std::string> Toasts() {
        std::vector<std::string> r;
        for (auto& e : Trace::EventsOf("toast")) r.push_back(e.value("msg", ""));
        return r;
    }
    static std::vector<nlohmann::json> Sounds(const std::string& clip) {
        std::vector<nlohmann::json> r;
        for (auto& e : Trace::EventsOf("sound"))
            if (e.value("clip", "") == clip) r.push_back(e);
        return r;
    }

    TempDir data_;
};

}  // namespace tc::test
