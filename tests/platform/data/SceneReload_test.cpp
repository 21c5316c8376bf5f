/*
 * Loads one small scene file again and again through the engine and compares the counts of live
 * objects and components with those after the first load, so anything an old scene leaves behind
 * shows up as growth.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Asset.h"
#include "platform/data/SceneLoader.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/EngineTest.h"

namespace tc {
namespace {

namespace fs = std::filesystem;

// A scene with a few nested objects, colliders and renderers, loaded again and again.
class SceneReloadTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPhysicsTypes();
        RegisterGraphicsTypes();
        // The process id keeps test processes that run at the same time out of each other's files.
        root = fs::temp_directory_path() / ("tc-reload-" + std::to_string(::getpid()));
        fs::create_directories(root / "scenes");
        std::ofstream(root / "scenes" / "A.json") << R"({"name": "A", "roots": [
            {"name": "Cam", "components": [{"type": "Camera"}]},
            {"name": "Box", "id": "box", "components": [{"type": "BoxCollider2D", "size": [1, 1]}],
             "children": [{"name": "Child", "components": [{"type": "CircleCollider2D", "radius": 0.5}]}]}]})";
        Assets::SetRoot(root);
        // Both entries use the same file, so switching between them changes the scene but not the
        // expected counts.
        engine->SetBuildList({{"A", "scenes/A.json"}, {"Menu", "scenes/A.json"}});
        engine->SetSceneBuilder(SceneLoader::Builder());
    }
    void TearDown() override {
        // The base class tears down first, so the files outlast its work.
        EngineTest::TearDown();
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(SceneReloadTest, AHundredLoadsKeepTheSameNumberOfLiveObjects) {
    engine->LoadSceneNow(0);
    Frames(2);
    // Counted after two frames, the same point at which each later load is left.
    long long afterOne = GameObject::LiveCount();
    size_t componentsAfterOne = engine->liveComponents().size();
    for (int i = 0; i < 100; ++i) {
        SceneManager::LoadScene(i % 2);
        Frames(2);
    }
    EXPECT_EQ(GameObject::LiveCount(), afterOne);
    EXPECT_EQ(engine->liveComponents().size(), componentsAfterOne);
    // One direct load plus the hundred in the loop.
    EXPECT_EQ(Trace::EventsOf("scene").size(), 101u);
}

}  // namespace
}  // namespace tc
