#include "app/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/WallClock.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace tc::app {
namespace {

std::vector<std::string> Words(const std::string& line) {
    // Splits on blanks; a double-quoted word keeps its blanks (no escapes).
    std::vector<std::string> w;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) throw ScriptError("a quoted string is not closed");
            w.push_back(line.substr(i, end - i + 1));
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
            w.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return w;
}

double Number(const std::string& s, const char* what) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !std::isfinite(v)) throw ScriptError(std::string(what) + " must be a number, got '" + s + "'");
    return v;
}

// "Type.rest": the type name and what follows the first dot.
std::pair<std::string, std::string> SplitTypePath(const std::string& s) {
    size_t dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size())
        throw ScriptError("expected Type.name, got '" + s + "'");
    return {s.substr(0, dot), s.substr(dot + 1)};
}

// A live component of that type: an active one of the active scene first, then any
// of the active scene, then one kept across loads.
Component* FindLive(Engine& e, const std::string& typeName) {
    const TypeInfo* t = Registry::Find(typeName);
    if (!t || !t->isComponent) throw ScriptError("no component type '" + typeName + "'");
    Component* anyActiveScene = nullptr;
    Component* kept = nullptr;
    for (Component* c : e.liveComponents()) {
        if (!c || c->destroyed() || !c->type().IsA(*t)) continue;
        Scene* s = c->gameObject().scene();
        if (s == &e.activeScene()) {
            if (c->isActiveAndEnabled()) return c;
            if (!anyActiveScene) anyActiveScene = c;
        } else if (!kept) {
            kept = c;
        }
    }
    if (anyActiveScene) return anyActiveScene;
    if (kept) return kept;
    throw ScriptError("no live component of type '" + typeName + "'");
}

Arg ParseArg(const std::string& s, const TypeInfo& type, const std::string& method) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return Arg{s.substr(1, s.size() - 2)};
    if (s == "true") return Arg{true};
    if (s == "false") return Arg{false};
    char* end = nullptr;
    long iv = std::strtol(s.c_str(), &end, 10);
    if (!s.empty() && *end == '\0') return Arg{static_cast<int>(iv)};
    double dv = std::strtod(s.c_str(), &end);
    if (!s.empty() && *end == '\0') return Arg{static_cast<float>(dv)};
    // An enum value's name, for a method that takes that enum.
    for (const MethodInfo* m : type.FindMethods(method)) {
        if (const EnumInfo* en = Registry::FindEnum(m->enumType))
            if (const int* v = en->ValueOf(s)) return Arg{*v};
    }
    throw ScriptError("cannot read the argument '" + s + "' (int, float, true/false, \"string\" or an enum name)");
}

// Walks ".a.b[2]" into a JSON value.
nlohmann::json Walk(nlohmann::json v, const std::string& path, const std::string& whole) {
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') {
            ++i;
            continue;
        }
        if (path[i] == '[') {
            size_t end = path.find(']', i);
            if (end == std::string::npos) throw ScriptError("unclosed [ in '" + whole + "'");
            long idx = std::strtol(path.substr(i + 1, end - i - 1).c_str(), nullptr, 10);
            if (!v.is_array() || idx < 0 || idx >= static_cast<long>(v.size()))
                throw ScriptError("no element [" + std::to_string(idx) + "] in '" + whole + "'");
            v = v[idx];
            i = end + 1;
            continue;
        }
        size_t end = path.find_first_of(".[", i);
        std::string key = path.substr(i, end == std::string::npos ? std::string::npos : end - i);
        if (!v.is_object() || !v.contains(key)) throw ScriptError("no field '" + key + "' in '" + whole + "'");
        v = v[key];
        i = end == std::string::npos ? path.size() : end;
    }
    return v;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, double fixedDt, ScriptHooks hooks)
    : engine_(engine), dt_(fixedDt), hooks_(std::move(hooks)) {}

void ScriptRunner::Frames(long long n) {
    for (long long i = 0; i < n && !(hooks_.capReached && hooks_.capReached()) && !engine_.quitRequested(); ++i)
        hooks_.frame();
}

void ScriptRunner::Wait(double seconds) { Frames(std::llround(seconds / dt_)); }

void ScriptRunner::Aim(const std::string& at, float& x, float& y) {
    if (at.empty() || at[0] != '@') throw ScriptError("expected @/path/to/object, got '" + at + "'");
    std::string path = at.substr(1);
    GameObject* g = GameObject::Find(path);
    if (!g) throw ScriptError("no active object at '" + path + "'");
    if (auto* rt = dynamic_cast<RectTransform*>(&g->transform())) {
        Vector2 c = rt->screenRect().center();
        x = c.x;
        y = c.y;
        return;
    }
    Vector2 world = g->transform().position();
    if (auto* col = g->GetComponent<Collider2D>()) world = col->worldCenter();
    Camera* cam = Camera::main();
    if (!cam) throw ScriptError("no camera to aim at '" + path + "'");
    Vector3 s = cam->WorldToScreenPoint(Vector3{world.x, world.y, 0});
    x = s.x;
    y = s.y;
}

void ScriptRunner::Run(const std::string& command) {
    std::vector<std::string> w = Words(command);
    if (w.empty()) return;
    const std::string& op = w[0];
    auto need = [&](size_t n, const char* usage) {
        if (w.size() < n + 1) throw ScriptError(std::string("usage: ") + usage);
    };
    // Events written by a command carry the frame about to run.
    Trace::SetFrameOverride(engine_.frameCount() + 1);
    struct Clear {
        ~Clear() { Trace::ClearFrameOverride(); }
    } clear;

    if (op == "wait") {
        need(1, "wait SECONDS");
        double s = Number(w[1], "wait");
        if (s < 0) throw ScriptError("wait needs a positive number");
        Trace::ClearFrameOverride();
        Wait(s);
    } else if (op == "call") {
        need(1, "call Type.Method [arg]");
        auto [type, method] = SplitTypePath(w[1]);
        Component* c = FindLive(engine_, type);
        Arg arg = w.size() > 2 ? ParseArg(w[2], c->type(), method) : Arg{};
        if (c->type().FindMethods(method).empty()) throw ScriptError("'" + type + "' has no method '" + method + "' callable by name");
        const MethodInfo* m = c->type().FindMethod(method, arg);
        if (!m) throw ScriptError("'" + type + "." + method + "' does not take " + (w.size() > 2 ? "'" + w[2] + "'" : std::string("no argument")));
        Trace::ClearFrameOverride();
        Engine::Guard(c, method.c_str(), [&] { m->invoke(*c, arg); });
    } else if (op == "get") {
        need(1, "get Type.field[.path]");
        auto [type, rest] = SplitTypePath(w[1]);
        Component* c = FindLive(engine_, type);
        size_t cut = rest.find_first_of(".[");
        std::string field = rest.substr(0, cut);
        const FieldInfo* f = c->type().FindField(field);
        if (!f) throw ScriptError("'" + type + "' has no field '" + field + "'");
        nlohmann::json v = FieldToJson(*f, static_cast<Component*>(c));
        if (cut != std::string::npos) v = Walk(v, rest.substr(cut), w[1]);
        Trace::Event("value", {{"of", w[1]}, {"value", v}});
    } else if (op == "tap" || op == "press") {
        need(1, "tap|press @path");
        float x, y;
        Aim(w[1], x, y);
        Trace::ClearFrameOverride();
        Input::PointerMove({x, y});
        Input::PointerDown({x, y});
        lastX_ = x;
        lastY_ = y;
        Frames(1);
        if (op == "tap") {
            Input::PointerUp({x, y});
            Frames(1);
        }
    } else if (op == "release") {
        Trace::ClearFrameOverride();
        Input::PointerUp({lastX_, lastY_});
        Frames(1);
    } else if (op == "drag") {
        need(2, "drag @from @to [SECONDS]");
        float x0, y0, x1, y1;
        Aim(w[1], x0, y0);
        Aim(w[2], x1, y1);
        double s = w.size() > 3 ? Number(w[3], "drag time") : 0.5;
        long long n = std::max(1LL, std::llround(s / dt_));
        Trace::ClearFrameOverride();
        Input::PointerMove({x0, y0});
        Input::PointerDown({x0, y0});
        Frames(1);
        for (long long i = 1; i <= n; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(n);
            Input::PointerMove({x0 + (x1 - x0) * t, y0 + (y1 - y0) * t});
            Frames(1);
        }
        Input::PointerUp({x1, y1});
        lastX_ = x1;
        lastY_ = y1;
        Frames(1);
    } else if (op == "focus") {
        need(1, "focus lost|gained");
        if (w[1] != "lost" && w[1] != "gained") throw ScriptError("focus takes lost or gained");
        engine_.SetFocus(w[1] == "gained");
    } else if (op == "quit") {
        engine_.SetFocus(false);  // the window's close is a focus loss: the save happens
        engine_.RequestQuit();
    } else if (op == "online" || op == "offline") {
        if (!hooks_.setOnline) throw ScriptError("the device bridge is not available");
        hooks_.setOnline(op == "online");
    } else if (op == "clock") {
        need(1, "clock +HOURS");
        std::string h = w[1];
        if (h.empty() || (h[0] != '+' && h[0] != '-')) throw ScriptError("clock takes +H or -H hours");
        WallClock::Advance(Number(h, "clock") * 3600.0);
    } else if (op == "ads") {
        need(1, "ads fill on|off | ads close");
        if (w[1] == "fill") {
            need(2, "ads fill on|off");
            if (w[2] != "on" && w[2] != "off") throw ScriptError("ads fill takes on or off");
            if (!hooks_.adsFill) throw ScriptError("the ad stand-in is not available");
            hooks_.adsFill(w[2] == "on");
        } else if (w[1] == "close") {
            if (!hooks_.adsClose) throw ScriptError("the ad stand-in is not available");
            if (!hooks_.adsClose()) Log::Warning("ads close: no video is showing");
        } else {
            throw ScriptError("ads takes fill on|off or close");
        }
    } else if (op == "consent") {
        need(1, "consent accept|decline");
        if (w[1] != "accept" && w[1] != "decline") throw ScriptError("consent takes accept or decline");
        if (!hooks_.consentAnswer) throw ScriptError("the consent stand-in is not available");
        if (!hooks_.consentAnswer(w[1] == "accept")) Log::Warning("consent: no form is showing");
    } else if (op == "solve") {
        if (!hooks_.solve) throw ScriptError("the solver is not available");
        Trace::ClearFrameOverride();
        hooks_.solve();
    } else if (op == "shot") {
        need(1, "shot NAME");
        if (!hooks_.shot) throw ScriptError("shot needs --screenshot-dir");
        hooks_.shot(w[1]);
    } else {
        throw ScriptError("unknown command '" + op + "'");
    }
}

void ScriptRunner::RunLines(const std::vector<std::string>& lines, const std::string& name) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (hooks_.capReached && hooks_.capReached()) return;
        if (engine_.quitRequested()) return;
        std::string line = lines[i];
        if (auto hash = line.find('#'); hash != std::string::npos) {
            // A # inside quotes is part of a string.
            size_t quotes = std::count(line.begin(), line.begin() + static_cast<long>(hash), '"');
            if (quotes % 2 == 0) line = line.substr(0, hash);
        }
        try {
            Run(line);
        } catch (const ScriptError& e) {
            throw ScriptError(name + ":" + std::to_string(i + 1) + ": " + e.what() + " (in '" + lines[i] + "')");
        } catch (const EngineError& e) {
            throw ScriptError(name + ":" + std::to_string(i + 1) + ": " + e.what() + " (in '" + lines[i] + "')");
        }
    }
}

void ScriptRunner::RunFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError("cannot read the script '" + file.string() + "'");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    RunLines(lines, file.filename().string());
}

}  // namespace tc::app
