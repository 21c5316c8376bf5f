/*
 * Builds small directory trees and checks which one the asset search picks as its root. The search
 * gets the binary's path, the install prefix and the working directory, and reports both the root
 * it found and the places it tried. A directory counts as a root only if it holds settings.json.
 */
#include "app/AssetRoot.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/TempDir.h"

namespace tc::app {
namespace {

namespace fs = std::filesystem;

void MakeRoot(const fs::path& dir) {
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is on disk before any
    // search runs.
    std::ofstream(dir / "settings.json") << "{}";
}

// A tree with every place a root may be: an unpacked package (usr/...), the
// configured prefix (prefix/...), a folder beside the binary, the working directory.
TEST(AssetRoot, TakesTheFirstPlaceThatHoldsARoot) {
    struct Case {
        const char* name;
        std::vector<const char*> roots;  // made under the tree
        const char* expected;            // under the tree; null: none found
    };
    const Case cases[] = {
        {"beside the binary as installed first", {"usr/share/tiny-clinic/assets", "usr/bin/assets", "prefix", "cwd/assets"}, "usr/share/tiny-clinic/assets"},
        {"an unpacked folder", {"usr/bin/assets", "prefix", "cwd/assets"}, "usr/bin/assets"},
        {"the install prefix", {"prefix", "cwd/assets"}, "prefix"},
        {"the working directory last", {"cwd/assets"}, "cwd/assets"},
        {"nowhere", {}, nullptr},
    };
    for (const Case& c : cases) {
        test::TempDir tree;
        for (const char* r : c.roots) MakeRoot(tree / r);
        // Made for every case, so the working directory exists even where it holds no assets.
        fs::create_directories(tree / "cwd");
        auto search = FindAssetRoot(tree / "usr/bin/tiny-clinic", tree / "prefix", tree / "cwd");
        if (c.expected) {
            ASSERT_TRUE(search.found) << c.name;
            // Paths compare element by element, so a result still holding a step such as "bin/.."
            // would not equal the expected one.
            EXPECT_EQ(*search.found, (tree / c.expected).lexically_normal()) << c.name;
        } else {
            EXPECT_FALSE(search.found) << c.name;
            EXPECT_EQ(search.tried.size(), 4u) << c.name;
        }
    }
}

TEST(AssetRoot, ADirectoryWithoutSettingsIsNoRoot) {
    test::TempDir tree;
    fs::create_directories(tree / "usr/share/tiny-clinic/assets/scenes");  // left over, no settings.json
    MakeRoot(tree / "cwd/assets");
    auto search = FindAssetRoot(tree / "usr/bin/tiny-clinic", tree / "prefix", tree / "cwd");
    ASSERT_TRUE(search.found);
    EXPECT_EQ(*search.found, tree / "cwd/assets");
    // The rejected directory must still be named in the text of places tried.
    EXPECT_NE(search.Tried().find((tree / "usr/share/tiny-clinic/assets").string()), std::string::npos);
}

TEST(AssetRoot, ThePrefixIsLookedAtOnceWhenTheBinaryIsInstalledThere) {
    test::TempDir tree;
    // Nothing is created here, so the search runs through all its places. The prefix equals the
    // packaged location reached from usr/bin, so the usual four places become three.
    auto search = FindAssetRoot(tree / "usr/bin/tiny-clinic", tree / "usr/share/tiny-clinic/assets", tree / "cwd");
    EXPECT_EQ(search.tried.size(), 3u) << search.Tried();
}

}  // namespace
}  // namespace tc::app
