#pragma once
// The shipped game in process, as `--headless` runs it: the run's services (seed 1,
// simulated wall clock, workers waited for), a fresh data directory, the build
// list, scene 0 and frames of 1/60 s through the headless backend. Nothing is
// drawn. Levels are reached the way a player reaches them: the menu, the level
// selection, the level's button.
//
//   ShippedGame game;
//   if (!game.StartLevel(3)) ...;    // level 4 in play, its countdown running
//   game.Frame();
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "level/GameManager.h"
#include "level/Level_Manager.h"
#include "persistence/General_Manager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/BuildList.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/ConsentStandIn.h"
#include "platform/services/RewardedVideo.h"
#include "platform/ui/Button.h"
#include "screens/GP_UI_Manager.h"
#include "screens/LevelSelection_Manager.h"
#include "screens/MenuUI_Manager.h"

namespace tc::bench {

inline std::filesystem::path ShippedAssets() {
    return std::filesystem::path(TC_SOURCE_DIR) / "assets";
}

// Resident set size of this process, kilobytes.
inline long ResidentKb() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class ShippedGame {
public:
    explicit ShippedGame(const std::filesystem::path& assets = ShippedAssets()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tc-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir_ = tmpl;
        app::Options o;
        o.headless = true;
        o.assets = assets.string();
        o.dataDir = (dir_ / "data").string();
        app::ConfigureServices(o);
        Log::SetEcho(false);
        HeadlessOptions ho;
        std::string error;
        backend_ = app::OpenHeadlessBackend(ho, error);
        if (!backend_) std::abort();
        BuildList::Install(engine);
        engine.LoadSceneNow(0);
        loop_ = std::make_unique<app::FrameLoop>(engine, *backend_);
    }
    ~ShippedGame() {
        loop_.reset();
        backend_.reset();
        PreferenceStore::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    Engine engine;

    // One frame; a player accepts the consent form and closes a video at once.
    void Frame() {
        ConsentStandIn::Answer(true);
        RewardedVideo::CloseShowing();
        loop_->Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until pred holds, at most `seconds` of simulated time.
    bool FramesUntil(const std::function<bool()>& pred, double seconds) {
        const double end = engine.unscaledTime() + seconds;
        while (!pred()) {
            if (engine.unscaledTime() >= end) return false;
            Frame();
        }
        return true;
    }

    bool InMenu() const {
        return MenuUI_Manager::instance && MenuUI_Manager::instance->isActiveAndEnabled() && General_Manager::Instance;
    }
    bool ToMenu() { return FramesUntil([&] { return InMenu(); }, 120); }

    // The level in play (its countdown running), or null.
    GameManager* LevelInPlay() {
        GameManager* gm = GameManager::Instance.get();
        if (!gm || gm->gameObject().scene() != &engine.activeScene() || !gm->current_Level || gm->IsGamePlayHalted)
            return nullptr;
        return gm;
    }

    // From the launch or the menu: every level opened, the level selection, the
    // button of level `index` (zero-based), until its countdown runs.
    bool StartLevel(int index) {
        if (!ToMenu()) return false;
        General_Manager::Instance->SaveData.levelsUnlocked = General_Manager::Instance->SaveData.totalLevels;
        auto selection = [&]() { return engine.FindObjectOfType<LevelSelection_Manager>(); };
        if (!selection()) Engine::Guard(nullptr, "Goto_LevelSelection", [] { MenuUI_Manager::instance->Goto_LevelSelection(); });
        if (!FramesUntil([&] { return selection() != nullptr; }, 10)) return false;
        Frames(30);  // the screen settles
        LevelSelection_Manager* ls = selection();
        if (!ls || index >= static_cast<int>(ls->levelsUIElements.size())) return false;
        Button* btn = ls->levelsUIElements[index].levelBtn.get();
        if (!btn || !btn->IsInteractable()) return false;
        btn->Press();
        return FramesUntil([&] { return LevelInPlay() && GameManager::Instance->levelToLoad == index; }, 60);
    }

    // The pause panel's restart (no advert), until the new level's countdown runs.
    bool RestartLevel() {
        GameManager* gm = LevelInPlay();
        if (!gm || !gm->ui_manager) return false;
        Ref<GameManager> old = GameManager::Instance;  // tests false once its scene is gone
        gm->ui_manager->Restart(0);
        return FramesUntil([&] { return !old && LevelInPlay() != nullptr; }, 60);
    }

    double unscaledTime() const { return engine.unscaledTime(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<app::FrameLoop> loop_;
};

}  // namespace tc::bench
