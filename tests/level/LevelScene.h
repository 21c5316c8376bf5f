#pragma once
// The gameplay scene of level tests: the run-long services (data, ads, analytics),
// the scene's controllers, camera, tray, hand and head-up display
// (tests/fixtures/level/Gameplay.json), and a level template loaded by the level
// controller from tests/fixtures/level/Levels/. The headless loop runs at a fixed
// frame time; the pointer is driven at screen points of world positions.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdsController.h"
#include "analytics/FBAManager.h"
#include "app/TypeRegistration.h"
#include "level/GameManager.h"
#include "level/Level_Manager.h"
#include "level/Step.h"
#include "level/SubStep.h"
#include "persistence/General_Manager.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/data/AppData.h"
#include "platform/data/PreferenceStore.h"
#include "platform/data/Template.h"
#include "platform/data/TempDir.h"
#include "platform/graphics/Camera.h"
#include "platform/services/MainThread.h"
#include "support/CachedAssets.h"
#include "support/EngineTest.h"

namespace tc::test {

// A sub-step that reports to its step Delay seconds after its object is first active.
class TestReport : public SubStep {
public:
    int starts = 0;
    void OnFirstFrame() override {
        ++starts;
        ThingsDoneStart();
        CallLater("Finish", Delay);
    }
    void Finish() {
        SubStepCompleted();
        _parent->SubStepsCompleted();
    }
    static void Reflect(TypeBuilder<TestReport>& t) { t.base<SubStep>().method("Finish", &TestReport::Finish); }
};

inline void RegisterTypesForLevelTests() {
    app::RegisterAllTypes();
    Registry::AddComponent<TestReport>("TestReport");
}

class LevelScene : public EngineTest {
protected:
    static constexpr double kDt = 0.01;  // seconds per headless frame

    void SetUp() override {
        EngineTest::SetUp();
        RegisterTypesForLevelTests();
        World(data_.path());
    }
    // The running engine's world: its screen, data directory and store, resource
    // root and the sprites the fixtures name. A fresh engine needs it again.
    void World(const std::filesystem::path& dataDir) {
        Screen::Set(1080, 1920);
        AppData::SetDir(dataDir);
        PreferenceStore::Open(dataDir / "prefs.db");
        Assets::SetRoot(root_);
        // The analytics check ends on a worker: each frame waits for it, so a loaded host
        // cannot leave the client unready when a level opens.
        MainThread::WaitForWorkers(true);
        for (const char* s : {"eyes_open", "eyes_closed", "normal", "smile", "angry", "confuse", "scalpel"})
            CacheSprite(std::string("sprites/") + s + ".png");
    }

    // The resource root becomes the level fixtures seen through links in the data
    // directory, with `level` (a path under tests/fixtures/) as Levels/<number>.json,
    // so a test adds a level without touching the fixture folder.
    void UseLevel(const std::string& level, int number) {
        namespace fs = std::filesystem;
        const fs::path fixtures = fs::path(TC_SOURCE_DIR) / "tests/fixtures";
        const fs::path root = data_ / "assets";
        fs::create_directories(root / "Levels");
        for (auto& e : fs::directory_iterator(fixtures / "level"))
            if (e.path().filename() != "Levels") fs::create_symlink(e.path(), root / e.path().filename());
        fs::create_symlink(fixtures / level, root / "Levels" / (std::to_string(number) + ".json"));
        root_ = root;
        Assets::SetRoot(root);
    }

    // The services of the launch scene, then the gameplay scene, which loads the
    // level of that index. Stops before the first frame.
    void OpenGameplay(int levelIndex = 0) {
        OpenServices(levelIndex);
        gameplay_ = Instantiate(Resources::Load("Gameplay"));
    }
    void OpenServices(int levelIndex) {
        Instantiate(Resources::Load("Services"));
        AdsController::instance->onceAppOpen = true;  // the launch has led to the menu already
        // As in the launch scene, the analytics client is ready before a level opens.
        RunUntil([] { return FBAManager::Instance->analyticsInitialized.load(); }, 5);
        ASSERT_TRUE(FBAManager::Instance->analyticsInitialized);
        General_Manager::Instance->currentLevelNo = levelIndex;
    }

    GameManager& Gm() const { return *GameManager::Instance; }
    GameObject& Level() const { return Gm().current_Level->gameObject(); }
    GameObject& InLevel(const std::string& path) const { return Find(Level(), path); }
    GameObject& InScene(const std::string& path) const { return Find(*gameplay_, path); }
    template <class T>
    T& Get(GameObject& g) const {
        T* c = g.GetComponent<T>();
        if (!c) throw EngineError("no such component on " + g.name());
        return *c;
    }
    static GameObject& Find(GameObject& root, const std::string& path) {
        Transform* t = root.transform().Find(path);
        if (!t) throw EngineError("no object " + path + " under " + root.name());
        return t->gameObject();
    }

    // The running engine's: a test may run engines of its own.
    void Frames(int n) { Engine::Current().StepFrames(n, kDt); }
    void Run(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }
    double Now() const { return Time::time(); }
    // Steps until pred holds; the scaled time it first held at, or -1.
    template <class P>
    double RunUntil(P pred, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kDt) + 1; ++i) {
            if (pred()) return Now();
            Frames(1);
        }
        return pred() ? Now() : -1;
    }

    static Vector2 ScreenOf(Vector3 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Presses on `from`, moves to `to` in `steps` frames, releases there.
    void Drag(Vector3 from, Vector3 to, int steps = 10) {
        Input::PointerDown(ScreenOf(from));
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::PointerMove(ScreenOf(Vector3::Lerp(from, to, static_cast<float>(i) / steps)));
            Frames(1);
        }
        Input::PointerUp(ScreenOf(to));
        Frames(1);
    }
    void Tap(Vector3 at) {
        Input::PointerDown(ScreenOf(at));
        Frames(1);
        Input::PointerUp(ScreenOf(at));
        Frames(1);
    }

    static int AnalyticsCount(const std::string& name) {
        int n = 0;
        for (auto& e : Trace::EventsOf("analytics"))
            if (e.value("name", "") == name) ++n;
        return n;
    }
    TempDir data_;
    std::filesystem::path root_ = std::filesystem::path(TC_SOURCE_DIR) / "tests/fixtures/level";
    Ref<GameObject> gameplay_;
};

}  // namespace tc::test
