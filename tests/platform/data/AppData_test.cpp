/*
 * Checks how the application data directory is chosen, and that it is created on first use. A
 * choice made with SetDir takes effect when Dir is called: that call creates the folders and
 * reports failure, while an empty choice falls back to XDG_DATA_HOME and then HOME. The fixture
 * saves both variables, and each path used lies inside a temporary directory.
 */
#include "platform/data/AppData.h"

#include "platform/core/Engine.h"
#include "platform/base/EngineError.h"
#include "platform/data/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <unistd.h>

namespace tc {
namespace {

namespace fs = std::filesystem;

class AppDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Save("HOME", home_);
        Save("XDG_DATA_HOME", xdg_);
    }
    void TearDown() override {
        Restore("HOME", home_);
        Restore("XDG_DATA_HOME", xdg_);
    }
    Engine engine_;  // the directory is its own
    test::TempDir tmp;

private:
    static void Save(const char* name, std::optional<std::string>& slot) {
        // The slot stays empty for an unset variable, so that Restore removes it again instead of
        // setting it to "".
        if (const char* v = std::getenv(name)) slot = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        if (slot) setenv(name, slot->c_str(), 1);
        else unsetenv(name);
    }
    std::optional<std::string> home_, xdg_;
};

TEST_F(AppDataTest, DefaultFollowsXdgDataHomeThenHome) {
    const struct {
        std::optional<std::string> xdg;
        fs::path expected;
    } cases[] = {
        {(tmp / "xdg").string(), tmp / "xdg" / "tiny-clinic"},
        {std::nullopt, tmp / "home" / ".local" / "share" / "tiny-clinic"},
        {std::string(), tmp / "home" / ".local" / "share" / "tiny-clinic"},
        {"relative/xdg", tmp / "home" / ".local" / "share" / "tiny-clinic"},  // relative values are ignored
    };
    // HOME points into the temporary directory, so the fallback cases never touch the user's real
    // data.
    setenv("HOME", (tmp / "home").c_str(), 1);
    for (const auto& c : cases) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        // An empty path drops the earlier choice, so Dir works out the default again from the
        // environment just set.
        AppData::SetDir({});
        EXPECT_EQ(AppData::Dir(), c.expected) << (c.xdg ? *c.xdg : "(unset)");
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST_F(AppDataTest, ChosenDirectoryIsCreatedOnFirstUse) {
    const fs::path chosen = tmp / "a" / "b" / "data";
    AppData::SetDir(chosen);
    EXPECT_FALSE(fs::exists(chosen));  // nothing happens until someone needs it
    EXPECT_EQ(AppData::Dir(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));

    // Removed behind our back: created again after the next SetDir.
    fs::remove_all(chosen);
    AppData::SetDir(chosen);
    EXPECT_EQ(AppData::Dir(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
}

TEST_F(AppDataTest, RelativeDirectoryIsPinnedWhenSet) {
    const fs::path cwd = fs::current_path();
    fs::current_path(tmp.path());
    AppData::SetDir("rel-data");
    // The working directory changes back before Dir is called, so the result is under tmp only if
    // SetDir had already made the path absolute.
    fs::current_path(cwd);
    EXPECT_EQ(AppData::Dir(), tmp / "rel-data");
}

TEST_F(AppDataTest, UncreatableDirectoryThrowsNamingIt) {
    // A regular file stands where a parent folder is needed, which makes creation fail even for
    // root.
    std::ofstream(tmp / "file") << "x";
    AppData::SetDir(tmp / "file" / "data");
    try {
        AppData::Dir();
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_NE(std::string(e.what()).find((tmp / "file" / "data").string()), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace tc
