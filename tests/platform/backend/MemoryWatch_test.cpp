#include "platform/backend/sdl/MemoryWatch.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/data/File.h"
#include "platform/data/TempDir.h"
#include "platform/services/Settings.h"

namespace tc::test {
namespace {

std::string MemInfo(long availableKb) {
    return "MemTotal:       16314212 kB\nMemFree:          512000 kB\nMemAvailable:   " + std::to_string(availableKb) +
           " kB\nBuffers:          204800 kB\n";
}

TEST(MemoryWatch, ReadsTheAvailableLine) {
    EXPECT_DOUBLE_EQ(*MemoryWatch::AvailableMB(MemInfo(409600)), 400);
    EXPECT_FALSE(MemoryWatch::AvailableMB("MemTotal: 1 kB\nMemFree: 1 kB\n"));
    EXPECT_FALSE(MemoryWatch::AvailableMB(""));
}

// Once on the way down, again only after memory came back; read every few seconds.
TEST(MemoryWatch, FiresOnceEachTimeMemoryFallsBelowTheThreshold) {
    Engine engine;  // the settings are its own
    TempDir dir;
    const auto file = dir / "meminfo";
    Settings::Set("memInfoPath", file.string());
    MemoryWatch watch(200);
    struct Step {
        double now;  // host seconds
        long kb;     // available memory written before the poll
        bool due;
    };
    const Step steps[] = {
        {0, 1024 * 1024, false},
        {1, 100 * 1024, false},  // not read again yet
        {5, 100 * 1024, true},
        {10, 150 * 1024, false},  // still low: said already
        {15, 300 * 1024, false},
        {20, 199 * 1024, true},
        {25, 199 * 1024, false},
    };
    for (const Step& s : steps) {
        File::WriteAllText(file, MemInfo(s.kb));
        EXPECT_EQ(watch.Poll(s.now), s.due) << "at " << s.now << " s";
    }
}

}  // namespace
}  // namespace tc::test
