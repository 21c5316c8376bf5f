#pragma once
// The shipped game in process, for the tests that play it.
//
// ShippedWorld: what every such test stands on, the world of the test's own engine: the
// log and trace captured from empty, every type registered, a 1080 x 1920 screen, the
// resource root at the shipped assets/, a fresh data directory with its preference store,
// the settings as shipped, frames that wait for busy workers (so a result lands on a frame
// the host's speed does not choose) and no launch opener. A fresh engine is a fresh world,
// so nothing is put back after the test.
//
// ShippedRun: the game started as a headless run starts it: its backend, the build list,
// the launch scene, the one frame loop and the services' hooks a script drives.
//
// ShippedGame: a player's start: offline, a fixed clock and seed, frames of 1/30 s; SetUp returns once the menu is in place. With TC_STEP_SHOTS=DIR set the
// backend draws, so a test can photograph what it checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/ServiceHooks.h"
#include "app/TypeRegistration.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Asset.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Trace.h"
#include "platform/core/WallClock.h"
#include "platform/data/AppData.h"
#include "platform/data/BuildList.h"
#include "platform/data/PreferenceStore.h"
#include "platform/data/TempDir.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/MainThread.h"
#include "platform/services/Settings.h"
#include "platform/ui/RectTransform.h"

namespace tc::test {

class ShippedWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
        Trace::ClearCaptured();
        app::RegisterAllTypes();
        Screen::Set(1080, 1920);
        Assets::SetRoot(std::filesystem::path(TC_SOURCE_DIR) / "assets");
        AppData::SetDir(data_.path());
        PreferenceStore::Open(data_ / "prefs.db");
        MainThread::WaitForWorkers(true);
        DeviceBridge::SetLaunchOpener(false);
    }
    void TearDown() override { Input::PointerUp({0, 0}); }

    TempDir data_;
    Engine engine_;  // the world above is its own; it goes before the data directory
};

struct ShippedRun {
    // Fails the test (and leaves `loop` empty) when the backend does not open.
    ShippedRun(Engine& engine, const HeadlessOptions& options) {
        std::string error;
        backend = app::OpenHeadlessBackend(options, error);
        EXPECT_TRUE(backend) << error;
        if (!backend) return;
        BuildList::Install(engine);
        engine.LoadSceneNow(0);
        loop = std::make_unique<app::FrameLoop>(engine, *backend);
        hooks.frame = [this] { loop->Frame(); };
        hooks.capReached = [] { return false; };
        app::InstallServiceHooks(hooks, engine, app::Options{});
    }
    // The loop goes before the backend it draws with.
    ~ShippedRun() { loop.reset(); }
    ShippedRun(const ShippedRun&) = delete;
    ShippedRun& operator=(const ShippedRun&) = delete;

    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<app::FrameLoop> loop;
    app::ScriptHooks hooks;
};

class ShippedGame : public ShippedWorld {
protected:
    static constexpr double kDt = 1.0 / 30;

    void SetUp() override {
        ShippedWorld::SetUp();
        Random::InitState(7);
        DeviceBridge::SetReachable(false);
        WallClock::UseSimulated(DateTime(2026, 12, 23, 10, 0, 0, 0));
        HeadlessOptions ho;
        ho.fixedDt = kDt;
        if (const char* dir = std::getenv("TC_STEP_SHOTS")) ho.screenshotDir = dir;
        run_ = std::make_unique<ShippedRun>(engine_, ho);
        ASSERT_TRUE(run_->loop);
        backend_ = run_->backend.get();
        loop_ = run_->loop.get();
        for (int i = 0; i < static_cast<int>(12 / kDt) && engine_.activeScene().name() != "Menu"; ++i) loop_->Frame();
        ASSERT_EQ(engine_.activeScene().name(), "Menu");
        Frames(0.5);  // the menu's controller in place, as before any tap of a player
    }
    void TearDown() override {
        Input::PointerUp({0, 0});
        run_.reset();
        ShippedWorld::TearDown();
    }

    // The object at a path of the active scene ("Root/Child/...").
    GameObject& At(const std::string& path) {
        const std::string first = path.substr(0, path.find('/')), rest = path.substr(path.find('/') + 1);
        for (auto& root : engine_.activeScene().roots())
            if (root->name() == first) return Find(*root, rest);
        throw EngineError("no object " + path);
    }
    static GameObject& Find(GameObject& root, const std::string& path) {
        Transform* t = root.transform().Find(path);
        if (!t) throw EngineError("no object " + path + " under " + root.name());
        return t->gameObject();
    }
    static Rect ScreenRect(const GameObject& g) { return dynamic_cast<const RectTransform&>(g.transform()).screenRect(); }
    // A finger on the middle of a rectangle: press, a frame, release.
    void Tap(const GameObject& g) {
        const Vector2 at = ScreenRect(g).center();
        Input::PointerMove(at);
        Input::PointerDown(at);
        loop_->Frame();
        Input::PointerUp(at);
        loop_->Frame();
    }
    void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) loop_->Frame();
    }

    std::unique_ptr<ShippedRun> run_;
    HeadlessBackend* backend_ = nullptr;
    app::FrameLoop* loop_ = nullptr;
};

}  // namespace tc::test
