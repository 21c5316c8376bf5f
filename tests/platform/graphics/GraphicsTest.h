#pragma once
// An engine with the graphics types registered and the resource root on the
// graphics fixtures; the asset cache starts empty.
#include <filesystem>

#include "platform/core/Asset.h"
#include "platform/graphics/GraphicsTypes.h"
#include "support/EngineTest.h"

namespace tc::test {

class GraphicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGraphicsTypes();
        oldRoot_ = Assets::Root();
        Assets::SetRoot(std::filesystem::path(TC_SOURCE_DIR) / "tests/fixtures/graphics");
        Assets::ClearCache();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Assets::ClearCache();
        Assets::SetRoot(oldRoot_);
    }

private:
    std::filesystem::path oldRoot_;
};

}  // namespace tc::test
