/*
 * Edits level data as JSON, one command per function. Most commands go through ForEach, which
 * lists the objects of the tree, hands each component of one type to a callback and counts those
 * the callback reports as changed. References between objects are resolved against the same list
 * by FindTarget. A component whose needed reference is missing is left as it was and not counted.
 */
#include "level/LevelAuthoring.h"

#include <functional>
#include <string>
#include <vector>

namespace tc::LevelAuthoring {

using nlohmann::json;

namespace {

// One object of the file: its JSON and its path from the root ("Level/Step1").
struct Node {
    // Points into the loaded tree. Adding members to objects, as the commands do, keeps such
    // pointers valid; adding or removing array elements could move the objects they point to.
    json* obj;
    std::string path;
};

// A file with a "roots" array yields each of its entries; without one, the file itself is the
// single root object.
std::vector<json*> Roots(json& file) {
    std::vector<json*> r;
    if (file.contains("roots") && file["roots"].is_array())
        for (auto& o : file["roots"]) r.push_back(&o);
    else
        r.push_back(&file);
    return r;
}

// Lists a parent before its children, depth first, and builds the path on the way down: "Step1"
// under "Level" becomes "Level/Step1". FindTarget depends on this spelling and order.
void Walk(json& obj, const std::string& path, std::vector<Node>& out) {
    out.push_back({&obj, path});
    if (obj.contains("children") && obj["children"].is_array())
        for (auto& c : obj["children"]) Walk(c, path + "/" + c.value("name", ""), out);
}

std::vector<Node> AllObjects(json& file) {
    std::vector<Node> out;
    for (json* r : Roots(file)) Walk(*r, r->value("name", ""), out);
    return out;
}

// Gives an empty list when the object has no "components" array.
std::vector<json*> ComponentsOf(json& obj, const std::string& type) {
    std::vector<json*> r;
    if (obj.contains("components") && obj["components"].is_array())
        for (auto& c : obj["components"])
            if (c.value("type", "") == type) r.push_back(&c);
    return r;
}

json* FirstComponent(json& obj, const std::string& type) {
    auto v = ComponentsOf(obj, type);
    return v.empty() ? nullptr : v.front();
}

// A reference as the loader reads it: "#id", or a path from a root ("Root/Child").
json* FindTarget(std::vector<Node>& all, const json& ref) {
    if (!ref.is_string()) return nullptr;
    std::string s = ref.get<std::string>();
    if (s.empty()) return nullptr;
    // "#12" is looked up as id "12". If several objects match an id or a path, the first in tree
    // order wins.
    if (s[0] == '#') {
        for (auto& n : all)
            if (n.obj->value("id", "") == s.substr(1)) return n.obj;
        return nullptr;
    }
    // A leading slash is optional: "/Level/Step1" and "Level/Step1" name the same object.
    if (s[0] == '/') s.erase(0, 1);
    for (auto& n : all)
        if (n.path == s) return n.obj;
    return nullptr;
}

struct V3 {
    float x = 0, y = 0, z = 0;
};

// A vector member as the loader reads it: [x, y, z] or {"x", "y", "z"}, missing
// parts keeping those of `v`.
V3 ReadVector(const json& j, V3 v) {
    // With v = (1, 1, 1), the array [2, 5] gives (2, 5, 1). An array part that is not a number
    // also keeps the value from v.
    if (j.is_array()) {
        if (j.size() > 0 && j[0].is_number()) v.x = j[0].get<float>();
        if (j.size() > 1 && j[1].is_number()) v.y = j[1].get<float>();
        if (j.size() > 2 && j[2].is_number()) v.z = j[2].get<float>();
    } else if (j.is_object()) {
        v.x = j.value("x", v.x);
        v.y = j.value("y", v.y);
        v.z = j.value("z", v.z);
    }
    return v;
}

// The object's local pose member ("position", "scale"), from its transform or rect.
V3 LocalPose(const json& obj, const char* member, V3 fallback) {
    // "transform" is tried before "rect", and the first that has the member wins.
    for (const char* t : {"transform", "rect"})
        if (obj.contains(t) && obj[t].is_object() && obj[t].contains(member)) return ReadVector(obj[t][member], fallback);
    return fallback;
}

json Vec2(float x, float y) { return {{"x", x}, {"y", y}}; }
json Vec3(V3 v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

// Runs fn on every component of that type in the file.
int ForEach(json& file, const std::string& type, const std::function<bool(json& comp, std::vector<Node>& all, Node& owner)>& fn) {
    // The list is built once, before the first callback, so callbacks may change component members
    // but must not add or remove objects.
    std::vector<Node> all = AllObjects(file);
    int changed = 0;
    for (auto& n : all)
        for (json* c : ComponentsOf(*n.obj, type))
            if (fn(*c, all, n)) ++changed;
    return changed;
}

}  // namespace

// Rises in steps with the task count: 6 or fewer, including 0, gives 150, 12 gives 260, and 16 or
// more gives 300.
int CoinsForTaskCount(int totalTask) {
    if (totalTask < 7) return 150;
    switch (totalTask) {
        case 7: return 170;
        case 8: case 9: return 200;
        case 10: return 240;
        case 11: case 12: case 13: return 260;
        case 14: case 15: return 290;
        default: return 300;
    }
}

// Uses totalTask as stored, so SetStepCount has to run first when steps were added or removed. A
// level without the member counts as 0 tasks and gets 150.
int SetCoinsLevel(json& root) {
    return ForEach(root, "Level_Manager", [](json& c, auto&, auto&) {
        c["coinsReward"] = CoinsForTaskCount(c.value("totalTask", 0));
        return true;
    });
}

int SetStepCount(json& root) {
    int changed = 0;
    // Only a Level_Manager on a root object itself is considered; other roots are passed over.
    for (json* r : Roots(root)) {
        json* level = FirstComponent(*r, "Level_Manager");
        if (!level) continue;
        // Counted afresh: running the command twice gives the same count.
        int steps = 0;
        // A child with two Step components counts once, and a level without children gets 0.
        if (r->contains("children") && (*r)["children"].is_array())
            for (auto& child : (*r)["children"])
                if (FirstComponent(child, "Step")) ++steps;
        (*level)["totalTask"] = steps;
        ++changed;
    }
    return changed;
}

int SetNames(json& root) {
    return ForEach(root, "Step", [](json& step, std::vector<Node>& all, Node&) {
        if (!step.contains("PutTrayObjectPlaceHolder")) return false;
        json* put = FindTarget(all, step["PutTrayObjectPlaceHolder"]);
        json* renderer = put ? FirstComponent(*put, "SpriteRenderer") : nullptr;
        if (!renderer) return false;
        // Only the first child is looked at: if it has no SpriteRenderer, no other child is tried.
        // The step still counts as changed, since the parent's order is set.
        if (put->contains("children") && (*put)["children"].is_array() && !(*put)["children"].empty())
            if (json* first = FirstComponent((*put)["children"][0], "SpriteRenderer")) (*first)["sortingOrder"] = 99;
        (*renderer)["sortingOrder"] = 100;
        return true;
    });
}

int SetTraySpriteScale(json& root) {
    return ForEach(root, "Step", [](json& step, std::vector<Node>& all, Node&) {
        json* put = step.contains("PutTrayObjectPlaceHolder") ? FindTarget(all, step["PutTrayObjectPlaceHolder"]) : nullptr;
        if (!put) return false;
        // A placeholder that stores no scale counts as (1, 1, 1), so the step then gets (1, 1).
        V3 s = LocalPose(*put, "scale", {1, 1, 1});
        step["TraySpriteScale"] = Vec2(s.x, s.y);
        return true;
    });
}

int SetHandPos(json& root) {
    return ForEach(root, "Step", [](json& step, std::vector<Node>& all, Node&) {
        json* place = step.contains("TrayObjectPlaceHolder") ? FindTarget(all, step["TrayObjectPlaceHolder"]) : nullptr;
        if (!place) return false;
        V3 p = LocalPose(*place, "position", {});
        // The old vectors are read first only to keep their z. A placeholder at (1.5, 2) and an
        // old ToPos z of 3 give (1.5, 2, 3); a missing vector gives z 0. The result is written in
        // the x, y, z object form even if it was an array before.
        V3 to = step.contains("ToPos") ? ReadVector(step["ToPos"], {}) : V3{};
        V3 from = step.contains("FromPos") ? ReadVector(step["FromPos"], {}) : V3{};
        step["ToPos"] = Vec3({p.x, p.y, to.z});
        step["FromPos"] = Vec3({0, -3.27f, from.z});
        return true;
    });
}

int SetSprite(json& root) {
    return ForEach(root, "HelpingHand", [](json& hand, std::vector<Node>&, Node& owner) {
        if (!FirstComponent(*owner.obj, "SpriteRenderer")) return false;
        // Writes one of the two forms FindTarget reads. The id is preferred because a path can
        // match several objects of the same name.
        hand["OperationObject"] = owner.obj->contains("id") ? "#" + (*owner.obj)["id"].get<std::string>() : owner.path;
        // Two keys of equal value make the curve flat, so a moving hand stays fully opaque
        // wherever its timer stands.
        json constant = {{"keys", {{{"time", 0}, {"value", 1}}, {{"time", 1}, {"value", 1}}}}};
        hand["curveFade"] = constant;
        hand["curveScale"] = constant;
        return true;
    });
}

}  // namespace tc::LevelAuthoring
