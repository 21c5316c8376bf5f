// The engine's folders depend one way: no cycle between the folders of src/platform
// through any #include (headers or sources), no public header including a detail/
// header, and no folder reaching into another folder's detail/.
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
    auto it = relative.begin();
    return std::next(it) == relative.end() ? std::string() : it->string();
}

bool InDetail(const std::string& path) { return path.find("/detail/") != std::string::npos || path.rfind("detail/", 0) == 0; }

// Every fault under root (a copy of src/, holding platform/), one line each.
std::vector<std::string> LayerFaults(const fs::path& src) {
    const fs::path platform = src / "platform";
    const std::regex include(R"re(^\s*#\s*include\s*"platform/([^"]+)")re");
    std::map<std::string, std::map<std::string, std::string>> edges;  // from -> to -> first file by name
    std::vector<std::string> faults;
    for (auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
        const std::string rel = fs::relative(p, src).generic_string();
        const bool inPlatform = rel.rfind("platform/", 0) == 0;
        const std::string from = inPlatform ? FolderOf(fs::relative(p, platform)) : std::string();
        std::ifstream in(p);
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            const std::string to = FolderOf(fs::path(target));
            if (InDetail(target)) {
                if (p.extension() == ".h" && !InDetail(rel))
                    faults.push_back("public header " + rel + " includes platform/" + target);
                else if (from != to)
                    faults.push_back(rel + " reaches into another folder's insides: platform/" + target);
            }
            if (inPlatform && !from.empty() && !to.empty() && from != to) {
                auto [it, added] = edges[from].emplace(to, rel);
                if (!added && rel < it->second) it->second = rel;
            }
        }
    }
    // A cycle is reported once, from its smallest folder name.
    std::set<std::string> reported;
    for (auto& [start, _] : edges) {
        std::vector<std::string> path{start};
        std::function<void(const std::string&)> walk = [&](const std::string& at) {
            for (auto& [next, file] : edges[at]) {
                if (next == start) {
                    std::string text, key;
                    std::vector<std::string> sorted = path;
                    std::sort(sorted.begin(), sorted.end());
                    for (auto& s : sorted) key += s + " ";
                    if (sorted.front() != start || !reported.insert(key).second) continue;
                    for (size_t i = 0; i < path.size(); ++i) {
                        const std::string& a = path[i];
                        const std::string& b = i + 1 < path.size() ? path[i + 1] : start;
                        text += (i ? ", " : "") + a + " -> " + b + " (" + edges[a][b] + ")";
                    }
                    faults.push_back("folder cycle: " + text);
                } else if (std::find(path.begin(), path.end(), next) == path.end()) {
                    path.push_back(next);
                    walk(next);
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
    std::ofstream(p) << text;
}

TEST(Layers, TheCheckFindsCyclesAndDetailIncludes) {
    test::TempDir dir;
    const fs::path src = dir.path() / "src";
    Write(src / "platform/low/A.h", "#pragma once\n#include \"platform/low/detail/AState.h\"\n");
    Write(src / "platform/low/detail/AState.h", "#pragma once\n");
    Write(src / "platform/low/A.cpp", "#include \"platform/high/B.h\"\n");
    Write(src / "platform/high/B.h", "#pragma once\n#include \"platform/low/A.h\"\n");
    Write(src / "platform/high/B.cpp", "#include \"platform/low/detail/AState.h\"\n");
    Write(src / "platform/side/C.cpp", "#include \"platform/low/A.h\"\n");
    Write(src / "game/D.h", "  #  include \"platform/low/detail/AState.h\"\n");
    auto faults = LayerFaults(src);
    std::sort(faults.begin(), faults.end());
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "folder cycle: high -> low (platform/high/B.cpp), low -> high (platform/low/A.cpp)",
                          "platform/high/B.cpp reaches into another folder's insides: platform/low/detail/AState.h",
                          "public header game/D.h includes platform/low/detail/AState.h",
                          "public header platform/low/A.h includes platform/low/detail/AState.h",
                      }));
}

// Still to undo, and only this: core's object model asks the registry for a
// component's type and its methods by name while the registry's codecs, events and
// loader read core's objects. The entry goes when the cycle does (the test says so).
const std::regex kKnownCycle(R"(folder cycle: core -> reflect \([^)]*\), reflect -> core \([^)]*\))");

TEST(Layers, TheEngineFoldersDependOneWay) {
    const auto faults = LayerFaults(fs::path(TC_SOURCE_DIR) / "src");
    std::string all;
    bool knownSeen = false;
    for (auto& f : faults) {
        if (std::regex_match(f, kKnownCycle)) knownSeen = true;
        else all += f + "\n";
    }
    EXPECT_TRUE(all.empty()) << all;
    EXPECT_TRUE(knownSeen) << "core and reflect no longer form a cycle: remove kKnownCycle";
}

}  // namespace
}  // namespace tc
