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
        Assets::SetRoot(std::filesystem::path(TC_SOURCE_DIR) / "tests/fixtures/graphics");
        Assets::ClearCache();
    }

private:
};

}  // namespace tc::test
