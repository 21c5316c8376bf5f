// The engine's folders depend one way: no cycle between the folders of src/platform
// through any #include (headers or sources), no public header including a detail/
// header, no folder reaching into another folder's detail/, the engine including no
// game folder and the game no backend, and each folder's README naming the folders
// its includes reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/data/TempDir.h"

namespace tc {
namespace {

namespace fs = std::filesystem;

// src/platform/<folder>/...: the folder; empty for files outside a folder.
std::string FolderOf(const fs::path& relative) {
    // A path of one component has nothing after its first, so "Engine.h" gives an empty name while
    // "ui/Text.h" gives "ui". A trailing slash counts as a second, empty component, so "core/"
    // gives "core". The path must not be empty, as there would be no first component to step over.
    auto it = relative.begin();
    return std::next(it) == relative.end() ? std::string() : it->string();
}

// The second test catches a path that begins with detail/ and so has no slash before it. rfind
// from position 0 can match only at the start, which makes it the prefix test used throughout
// these checks.
bool InDetail(const std::string& path) { return path.find("/detail/") != std::string::npos || path.rfind("detail/", 0) == 0; }

// Calls each(file, included) for every quoted #include of the sources under src,
// both as paths relative to src.
void ForEachInclude(const fs::path& src, const std::function<void(const std::string&, const std::string&)>& each) {
    // Blanks may stand before and after the hash. The anchor at the line's start keeps out an
    // include behind a // comment, and angle brackets do not match.
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
        // Forward slashes on every platform, which the prefix and /detail/ tests rely on.
        const std::string rel = fs::relative(p, src).generic_string();
        std::ifstream in(p);
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include)) each(rel, m[1]);
    }
}

// Every fault under root (a copy of src/, holding platform/), one line each.
std::vector<std::string> LayerFaults(const fs::path& src) {
    std::map<std::string, std::map<std::string, std::string>> edges;  // from -> to -> first file by name
    std::vector<std::string> faults;
    ForEachInclude(src, [&](const std::string& rel, const std::string& included) {
        // Only includes of the engine matter here; the 9 below is the length of "platform/".
        if (included.rfind("platform/", 0) != 0) return;
        const bool inPlatform = rel.rfind("platform/", 0) == 0;
        // A game file gets an empty folder: it adds no edge to the graph, but its includes are
        // still checked for detail/ headers.
        const std::string from = inPlatform ? FolderOf(fs::path(rel.substr(9))) : std::string();
        const std::string target = included.substr(9);
        const std::string to = FolderOf(fs::path(target));
        if (InDetail(target)) {
            // The public header rule comes first and does not compare folders, so low/A.h fails
            // even for its own low/detail/AState.h. A source, or a header inside detail/, fails
            // only when it crosses into another folder.
            if (fs::path(rel).extension() == ".h" && !InDetail(rel))
                faults.push_back("public header " + rel + " includes platform/" + target);
            else if (from != to)
                faults.push_back(rel + " reaches into another folder's insides: platform/" + target);
        }
        if (inPlatform && !from.empty() && !to.empty() && from != to) {
            // emplace leaves an existing edge alone, and the order of a directory walk is
            // unspecified, so the smaller file name is kept to make the report stable. With B.h
            // and B.cpp both giving high -> low, B.cpp is the one named.
            auto [it, added] = edges[from].emplace(to, rel);
            if (!added && rel < it->second) it->second = rel;
        }
    });
    // A cycle is reported once, from its smallest folder name.
    std::set<std::string> reported;
    for (auto& entry : edges) {
        const std::string& start = entry.first;  // a plain name: clang 14 lambdas cannot capture a binding
        // The chain of folders from start to the one being visited, shared by all levels of the
        // recursion.
        std::vector<std::string> path{start};
        std::function<void(const std::string&)> walk = [&](const std::string& at) {
            // Looking up a folder without outgoing edges adds an empty entry. Insertion into a
            // std::map leaves iterators and references valid, so the loops under way can go on.
            for (auto& [next, file] : edges[at]) {
                if (next == start) {
                    std::string text, key;
                    std::vector<std::string> sorted = path;
                    std::sort(sorted.begin(), sorted.end());
                    for (auto& s : sorted) key += s + " ";
                    // The same cycle is met from each of its folders, so only the walk from the
                    // smallest name reports it: with high and low, the walk from low sorts to high
                    // first and is skipped. The key is the sorted set of folders, so two cycles
                    // through the same folders in different orders give one line.
                    if (sorted.front() != start || !reported.insert(key).second) continue;
                    for (size_t i = 0; i < path.size(); ++i) {
                        const std::string& a = path[i];
                        // The last folder of the path has no successor in it; its edge leads back
                        // to start.
                        const std::string& b = i + 1 < path.size() ? path[i + 1] : start;
                        text += (i ? ", " : "") + a + " -> " + b + " (" + edges[a][b] + ")";
                    }
                    faults.push_back("folder cycle: " + text);
                } else if (std::find(path.begin(), path.end(), next) == path.end()) {
                    path.push_back(next);
                    walk(next);
                    // Taken off again so that the next neighbour is tried from the same chain.
                    path.pop_back();
                }
            }
        };
        walk(start);
    }
    return faults;
}

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // check reads it.
    std::ofstream(p) << text;
}

// A small tree with known faults proves that LayerFaults reports them, since the test on the real
// sources passes just as well when the check finds nothing by mistake.
TEST(Layers, TheCheckFindsCyclesAndDetailIncludes) {
    test::TempDir dir;
    const fs::path src = dir.path() / "src";
    Write(src / "platform/low/A.h", "#pragma once\n#include \"platform/low/detail/AState.h\"\n");
    Write(src / "platform/low/detail/AState.h", "#pragma once\n");
    // Closes the cycle: this gives low -> high, and B.h below gives high -> low.
    Write(src / "platform/low/A.cpp", "#include \"platform/high/B.h\"\n");
    Write(src / "platform/high/B.h", "#pragma once\n#include \"platform/low/A.h\"\n");
    Write(src / "platform/high/B.cpp", "#include \"platform/low/detail/AState.h\"\n");
    // An edge in one direction to a public header, which must add no fault.
    Write(src / "platform/side/C.cpp", "#include \"platform/low/A.h\"\n");
    // Blanks around the hash must not hide an include, and a game header is held to the detail/
    // rule too.
    Write(src / "game/D.h", "  #  include \"platform/low/detail/AState.h\"\n");
    auto faults = LayerFaults(src);
    // File faults arrive in the order of the directory walk, so both lists are compared in sorted
    // order.
    std::sort(faults.begin(), faults.end());
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "folder cycle: high -> low (platform/high/B.cpp), low -> high (platform/low/A.cpp)",
                          "platform/high/B.cpp reaches into another folder's insides: platform/low/detail/AState.h",
                          "public header game/D.h includes platform/low/detail/AState.h",
                          "public header platform/low/A.h includes platform/low/detail/AState.h",
                      }));
}

TEST(Layers, TheEngineFoldersDependOneWay) {
    // Joined into one string so that a failure prints every fault at once.
    std::string all;
    for (auto& f : LayerFaults(fs::path(TC_SOURCE_DIR) / "src")) all += f + "\n";
    EXPECT_TRUE(all.empty()) << all;
}

// The game's folders: everything under src/ but platform/.
std::string GameFolderOf(const std::string& rel) {
    // A path without a folder equals its own first component, so "main.cpp" gives an empty name
    // just as "platform/ui/Text.h" does, while "shop/Item.h" gives "shop".
    const std::string first = fs::path(rel).begin()->string();
    return first == "platform" || first == rel ? std::string() : first;
}

TEST(Layers, TheEngineIncludesNoGameFolderAndTheGameNoBackend) {
    const fs::path src = fs::path(TC_SOURCE_DIR) / "src";
    std::set<std::string> game;
    // Read from disk, so a new game folder is covered without a change here.
    for (auto& entry : fs::directory_iterator(src))
        if (entry.is_directory() && entry.path().filename() != "platform") game.insert(entry.path().filename().string());
    ForEachInclude(src, [&](const std::string& rel, const std::string& included) {
        const std::string from = GameFolderOf(rel), to = GameFolderOf(included);
        // Files lying directly in src/ come here as well and are held to the engine's rule. An
        // engine include gives an empty name, which is never in the set, and passes.
        if (from.empty())
            EXPECT_FALSE(game.count(to)) << rel << " (the engine) includes the game's " << included;
        else if (from != "app")  // only the app chooses and opens a backend
            EXPECT_NE(included.rfind("platform/backend/", 0), 0u) << rel << " (the game) includes " << included;
    });
}

// The folders a README's "May call" (or "May use") paragraph names in backquotes:
// `platform/ui`, `core/`, `graphics/Camera`; "`platform/`" alone names every one.
std::set<std::string> NamedInMayCall(const fs::path& readme, const std::set<std::string>& folders) {
    std::ifstream in(readme);
    std::string line, paragraph;
    bool inside = false;
    while (std::getline(in, line)) {
        // The paragraph runs from the line with these words to the first empty line; its lines are
        // joined so that names on wrapped lines are found too.
        if (line.rfind("May call", 0) == 0 || line.rfind("May use", 0) == 0) inside = true;
        else if (inside && line.empty()) break;
        if (inside) paragraph += line + " ";
    }
    std::set<std::string> named;
    const std::regex quoted("`([^`]+)`");
    for (std::sregex_iterator it(paragraph.begin(), paragraph.end(), quoted), end; it != end; ++it) {
        std::string token = (*it)[1];
        if (token == "platform/") return folders;
        if (token.rfind("platform/", 0) == 0) token.erase(0, 9);
        // A bare name gets a slash so that FolderOf takes it for a folder: `platform/ui` becomes
        // "ui", then "ui/", and gives "ui", while `graphics/Camera` already has one and gives
        // "graphics".
        const std::string folder = FolderOf(fs::path(token + (token.find('/') == std::string::npos ? "/" : "")));
        // Other words in backquotes, such as a class name, are dropped because no folder has that
        // name.
        if (folders.count(folder)) named.insert(folder);
    }
    return named;
}

TEST(Layers, EachEngineFolderSaysWhatItOwnsAndMayCallAndKeepsToIt) {
    const fs::path src = fs::path(TC_SOURCE_DIR) / "src";
    std::set<std::string> folders;
    for (auto& entry : fs::directory_iterator(src / "platform"))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    std::map<std::string, std::set<std::string>> mayCall;
    for (const std::string& f : folders) {
        const fs::path readme = src / "platform" / f / "README.md";
        // Stops the test at the first missing README, as there is no paragraph to read from it.
        ASSERT_TRUE(fs::exists(readme)) << "platform/" << f << " has no README saying what it owns and may call";
        mayCall[f] = NamedInMayCall(readme, folders);
        // Even a folder that includes no other must name one; its own name is enough.
        EXPECT_FALSE(mayCall[f].empty()) << readme << " has no \"May call:\" paragraph naming the folders it may use";
    }
    // The walk starts in src/platform, so the including path has no "platform/" in front while the
    // included one still does and must lose it.
    ForEachInclude(src / "platform", [&](const std::string& rel, const std::string& included) {
        if (included.rfind("platform/", 0) != 0) return;
        const std::string from = FolderOf(fs::path(rel)), to = FolderOf(fs::path(included.substr(9)));
        if (from.empty() || to.empty() || from == to) return;
        EXPECT_TRUE(mayCall[from].count(to)) << "platform/" << rel << " includes " << included
                                             << ", but platform/" << from << "/README.md does not say it may call " << to;
    });
}

}  // namespace
}  // namespace tc
