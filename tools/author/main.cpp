// tiny-clinic-author: the designers' authoring commands on template files, edited in place.
//
//   tiny-clinic-author COMMAND FILE...
//
// Commands (the designer's menu name in brackets):
//   SetNames            [SetPutIntrayName]   sorting orders of the put-back pictures
//   SetCoinsLevel       [CoinsReward]        coinsReward of every Level_Manager from its totalTask
//   SetStepCount                             totalTask = the steps under the level's root, counted
//                                            afresh: running it twice gives the same count
//   SetTraySpriteScale                       TraySpriteScale from the put-back placeholder's scale
//   SetHandPos                               the helping hand's FromPos and ToPos of every Step
//   NoteEachTransForm   [Set Each transform] Transforms[indexNo] of every TransformChange = the
//                                            pose of the sub-step's own object
//   SetSprite                                the helping hand's OperationObject and curves
//
// Each file is read, changed and written back with its own indentation, through a temporary
// file and a rename. Objects come back with their members in name order (the JSON library keeps
// no member order), so the first run may reorder a hand-written file; later runs change only
// values. The exit code is 0 when every file was handled, 1 on a bad command line, 2 when a
// file could not be read, parsed or written.
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "level/LevelAuthoring.h"
#include "platform/data/File.h"

namespace {

using nlohmann::json;

json Vec(const json& v, size_t n, double fill) {
    json out = json::array();
    for (size_t i = 0; i < n; ++i) out.push_back(v.is_array() && i < v.size() ? v[i] : json(fill));
    return out;
}

// Transforms[indexNo] of each TransformChange = the local pose of the object that holds it.
void NoteIn(json& object, int& changed) {
    if (!object.is_object()) return;
    if (object.contains("components")) {
        for (json& c : object["components"]) {
            if (c.value("type", "") != "TransformChange" || !c.contains("Transforms")) continue;
            int i = c.value("indexNo", 0);
            json& poses = c["Transforms"];
            if (i < 0 || i >= static_cast<int>(poses.size())) {
                std::fprintf(stderr, "NoteEachTransForm: '%s' has no pose %d\n", object.value("name", "?").c_str(), i);
                continue;
            }
            const json t = object.value("transform", json::object());
            poses[i]["position"] = Vec(t.value("position", json()), 2, 0);
            poses[i]["rotation"] = Vec(t.value("rotation", json()), 3, 0);
            poses[i]["scale"] = Vec(t.value("scale", json()), 2, 1);
            ++changed;
        }
    }
    for (const char* list : {"children", "roots"})
        if (object.contains(list))
            for (json& child : object[list]) NoteIn(child, changed);
}

int NoteEachTransForm(json& root) {
    int changed = 0;
    NoteIn(root, changed);
    return changed;
}

// The indentation of the file as written: the leading spaces of its second line (1 if none).
int IndentOf(const std::string& text) {
    size_t nl = text.find('\n');
    if (nl == std::string::npos) return -1;  // one line: keep it on one line
    size_t i = nl + 1, n = 0;
    while (i + n < text.size() && text[i + n] == ' ') ++n;
    return n > 0 ? static_cast<int>(n) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using Command = std::function<int(json&)>;
    const std::map<std::string, Command> commands = {
        {"SetNames", tc::LevelAuthoring::SetNames},
        {"SetPutIntrayName", tc::LevelAuthoring::SetNames},
        {"SetCoinsLevel", tc::LevelAuthoring::SetCoinsLevel},
        {"CoinsReward", tc::LevelAuthoring::SetCoinsLevel},
        {"SetStepCount", tc::LevelAuthoring::SetStepCount},
        {"SetTraySpriteScale", tc::LevelAuthoring::SetTraySpriteScale},
        {"SetHandPos", tc::LevelAuthoring::SetHandPos},
        {"SetSprite", tc::LevelAuthoring::SetSprite},
        {"NoteEachTransForm", NoteEachTransForm},
        {"Set Each transform", NoteEachTransForm},
    };
    if (argc < 3 || !commands.count(argv[1])) {
        std::fprintf(stderr, "usage: tiny-clinic-author COMMAND FILE...\ncommands:");
        for (const auto& [name, fn] : commands) std::fprintf(stderr, " \"%s\"", name.c_str());
        std::fprintf(stderr, "\n");
        return 1;
    }
    const Command& run = commands.at(argv[1]);
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        try {
            std::string text = tc::File::ReadAllText(argv[i]);
            json root = json::parse(text);
            int changed = run(root);
            std::string out = root.dump(IndentOf(text));
            if (!text.empty() && text.back() == '\n') out += '\n';
            if (out != text) tc::File::WriteAllText(argv[i], out);
            std::printf("%s: %s changed %d component(s)\n", argv[i], argv[1], changed);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", argv[i], e.what());
            status = 2;
        }
    }
    return status;
}
