#include "platform/core/PerEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"

namespace tc {
namespace {

PerEngine<int> gCounter{5};
PerEngine<std::string> gName;

struct Tally {
    int made = 0;
};
EngineLocal<Tally> gTally;

// Each engine is a fresh world, also one built where the last one stood, and two
// engines alive at once keep their own values, whichever ran last.
TEST(PerEngineTest, EachEngineStartsFreshAndKeepsItsOwnBesideAnother) {
    Log::SetEcho(false);
    std::optional<Engine> first;
    first.emplace();
    EXPECT_EQ(gCounter.value(), 5);
    gCounter = 9;
    gName = std::string("first");
    gTally.Get()->made = 1;

    auto second = std::make_unique<Engine>();  // current from here on
    EXPECT_EQ(gCounter.value(), 5);
    EXPECT_EQ(gName.value(), "");
    EXPECT_EQ(gTally.Find(), nullptr);
    ++gCounter;
    gTally.Get()->made = 2;

    first->MakeCurrent();
    EXPECT_EQ(gCounter.value(), 9);
    EXPECT_EQ(gName.value(), "first");
    EXPECT_EQ(gTally.Get()->made, 1);
    second->MakeCurrent();
    EXPECT_EQ(gCounter.value(), 6);
    EXPECT_EQ(gTally.Get()->made, 2);

    second.reset();
    first.reset();
    first.emplace();  // most likely at the same address
    EXPECT_EQ(gCounter.value(), 5);
    EXPECT_EQ(gName.value(), "");
    EXPECT_EQ(gTally.Find(), nullptr);
    first.reset();
    EXPECT_EQ(gCounter.IfRunning(), nullptr);
    EXPECT_EQ(gTally.Get(), nullptr);
}

}  // namespace
}  // namespace tc
