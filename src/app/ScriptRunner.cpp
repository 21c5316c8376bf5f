/*
 * Runs text commands against the live game. RunLines strips comments and stops at the cap or a
 * quit; Run splits a line into words, finds its row in Commands, checks the argument count and
 * calls the handler through a member pointer. Handlers reach the game through a live component
 * found by type, an object found by path and given to the pointer, the engine, or the hooks. Waits
 * and pointer actions both run their frames through Frames. Errors travel as exceptions: Run turns
 * PointerRefused into ScriptError, and RunLines adds the script's name and line number.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/WallClock.h"
#include "platform/core/Reflection.h"

namespace tc::app {
namespace {

std::vector<std::string> SplitWords(const std::string& line) {
    // Splits on blanks; a double-quoted word keeps its blanks (no escapes).
    std::vector<std::string> w;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Without this test, trailing blanks would add an empty word and upset the argument count.
        if (i >= line.size()) break;
        // A quote opens a quoted word only at the word's start: ab"c d" gives the two words ab"c
        // and d".
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) throw ScriptError("a quoted string is not closed");
            // The quotes stay in the word, so that ParseArg can tell the string "5" from the
            // number 5.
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

// %g keeps limits short in messages: 86400 prints as 86400, where std::to_string would add six
// decimals.
std::string Plain(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// A finite number in [lo, hi].
double Number(const std::string& s, const char* what, double lo, double hi) {
    char* end = nullptr;
    // strtod sets errno on a range error but does not reset it on success, so an old value would
    // be taken for a new failure.
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // An empty string leaves `end` at the terminator as if all had been read, so it is tested
    // apart. "nan" and "inf" do parse; isfinite stops them, and a NaN would otherwise pass both
    // range comparisons below.
    if (s.empty() || *end != '\0' || !std::isfinite(v) || errno == ERANGE)
        throw ScriptError(std::string(what) + " must be a number, got '" + s + "'");
    if (v < lo || v > hi)
        throw ScriptError(std::string(what) + " " + s + " is out of range (" + Plain(lo) + " to " + Plain(hi) + ")");
    return v;
}

// "Type.rest": the type name and what follows the first dot.
std::pair<std::string, std::string> SplitTypePath(const std::string& s) {
    // Only the first dot splits: "A.b.c[0]" gives "A" and "b.c[0]". An empty part on either side
    // is refused.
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
        // IsA also accepts derived types, so a base type's name can find a component of a
        // subclass.
        if (!c || c->destroyed() || !c->type().IsA(*t)) continue;
        Scene* s = c->gameObject().scene();
        if (s == &e.activeScene()) {
            if (c->isActiveAndEnabled()) return c;
            if (!anyActiveScene) anyActiveScene = c;
        } else if (!kept) {
            // Whatever is not in the active scene lands here, enabled or not; the first one found
            // is used if the active scene has none.
            kept = c;
        }
    }
    if (anyActiveScene) return anyActiveScene;
    if (kept) return kept;
    throw ScriptError("no live component of type '" + typeName + "'");
}

// The first reading that fits wins: quoted string, boolean, int, float, then enum name. So 3 is an
// int, 3.0 a float, and "true" in quotes stays a string.
Arg ParseArg(const std::string& s, const TypeInfo& type, const std::string& method) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return Arg{s.substr(1, s.size() - 2)};
    if (s == "true") return Arg{true};
    if (s == "false") return Arg{false};
    char* end = nullptr;
    errno = 0;
    long long iv = std::strtoll(s.c_str(), &end, 10);
    if (!s.empty() && *end == '\0') {
        // 99999999999 fits a long long but not an int. It is refused here, as falling through to
        // the float reading would silently lose digits.
        if (errno == ERANGE || iv < std::numeric_limits<int>::min() || iv > std::numeric_limits<int>::max())
            throw ScriptError("the argument " + s + " is out of range for an int (" + std::to_string(std::numeric_limits<int>::min()) +
                              " to " + std::to_string(std::numeric_limits<int>::max()) + ")");
        return Arg{static_cast<int>(iv)};
    }
    errno = 0;
    double dv = std::strtod(s.c_str(), &end);
    if (!s.empty() && *end == '\0') {
        // Checked while still a double: 1e39 is a valid double but too big for a float, and
        // converting it would be undefined.
        if (errno == ERANGE || !std::isfinite(dv) || std::abs(dv) > std::numeric_limits<float>::max())
            throw ScriptError("the argument " + s + " is out of range for a float");
        return Arg{static_cast<float>(dv)};
    }
    // An enum value's name, for a method that takes that enum.
    for (const MethodInfo* m : type.FindMethods(method)) {
        // The name becomes the enum's int value. Among several overloads, the first whose enum
        // knows the name decides.
        if (const EnumInfo* en = Registry::FindEnum(m->enumType))
            if (const int* v = en->ValueOf(s)) return Arg{*v};
    }
    throw ScriptError("cannot read the argument '" + s + "' (int, float, true/false, \"string\" or an enum name)");
}

const char* KindOf(const nlohmann::json& v) {
    if (v.is_object()) return "a record";
    if (v.is_array()) return "a list";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a boolean";
    if (v.is_null()) return "null";
    return "a number";
}

// Walks ".a.b[2]" into a JSON value; `seen` names what has been walked so far.
nlohmann::json Walk(nlohmann::json v, const std::string& path, std::string seen) {
    // Each turn replaces v by one of its children. For ".a[2]" the dot is skipped, "a" is read as
    // a key, then "[2]" as an index.
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') {
            ++i;
            continue;
        }
        if (path[i] == '[') {
            size_t end = path.find(']', i);
            if (end == std::string::npos) throw ScriptError("unclosed [ after '" + seen + "'");
            const std::string text = path.substr(i + 1, end - i - 1);
            if (!v.is_array()) throw ScriptError("'" + seen + "' is " + KindOf(v) + ", not a list");
            // Digits only, because strtoull would accept "-1" and wrap it to a huge number.
            if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
                throw ScriptError("bad index [" + text + "] after '" + seen + "' (a whole number from 0)");
            errno = 0;
            unsigned long long idx = std::strtoull(text.c_str(), nullptr, 10);
            if (errno == ERANGE || idx >= v.size())
                throw ScriptError("no element [" + text + "] in '" + seen + "' (" + std::to_string(v.size()) + " elements)");
            // v[idx] refers into v itself, so the element is copied out before v is overwritten.
            // Keep the parentheses: with braces, nlohmann::json can build a one-element list
            // instead.
            v = nlohmann::json(v[idx]);
            seen += "[" + text + "]";
            i = end + 1;
            continue;
        }
        size_t end = path.find_first_of(".[", i);
        std::string key = path.substr(i, end == std::string::npos ? std::string::npos : end - i);
        if (!v.is_object()) throw ScriptError("'" + seen + "' is " + KindOf(v) + ", not a record: no field '" + key + "'");
        // Must come before v[key]: on a non-const json object, operator[] would add a missing key
        // as null instead of failing.
        if (!v.contains(key)) throw ScriptError("no field '" + key + "' in '" + seen + "'");
        v = nlohmann::json(v[key]);
        seen += "." + key;
        i = end == std::string::npos ? path.size() : end;
    }
    return v;
}

}  // namespace

const std::vector<ScriptRunner::Command>& ScriptRunner::Commands() {
    // The numbers are the least and most arguments, not counting the command's name. The last flag
    // says that the handler may run frames. A new command that calls Frames or the pointer needs
    // true, or Run would pin its events to a single frame number.
    static const std::vector<Command> table = {
        {"wait", "wait SECONDS", 1, 1, &ScriptRunner::Wait, true},
        {"call", "call Type.Method [arg]", 1, 2, &ScriptRunner::Call, true},
        {"get", "get Type.field[.path][i]", 1, 1, &ScriptRunner::Get, false},
        {"tap", "tap @path", 1, 1, &ScriptRunner::Tap, true},
        {"press", "press @path", 1, 1, &ScriptRunner::Press, true},
        {"release", "release", 0, 0, &ScriptRunner::ReleaseCmd, true},
        {"drag", "drag @from @to [SECONDS]", 2, 3, &ScriptRunner::Drag, true},
        {"focus", "focus lost|gained", 1, 1, &ScriptRunner::Focus, false},
        {"quit", "quit", 0, 0, &ScriptRunner::Quit, false},
        {"online", "online", 0, 0, &ScriptRunner::Online, false},
        {"offline", "offline", 0, 0, &ScriptRunner::Offline, false},
        {"clock", "clock +HOURS", 1, 1, &ScriptRunner::Clock, false},
        {"ads", "ads fill on|off | ads close", 1, 2, &ScriptRunner::Ads, false},
        {"consent", "consent accept|decline", 1, 1, &ScriptRunner::Consent, false},
        {"memory", "memory low", 1, 1, &ScriptRunner::Memory, false},
        {"solve", "solve [STEPS]", 0, 1, &ScriptRunner::Solve, true},
        {"shot", "shot NAME", 1, 1, &ScriptRunner::Shot, false},
    };
    return table;
}

// Pointer frames go through Frames(1), so they obey the cap and a quit too. The callback holds
// this runner's address, so the runner must stay in place while its pointer is in use.
ScriptRunner::ScriptRunner(Engine& engine, double fixedDt, ScriptHooks hooks)
    : engine_(engine), dt_(fixedDt), hooks_(std::move(hooks)), pointer_(engine, [this] { Frames(1); }) {}

// Both stops are tested before each frame, so once the cap is reached no frame runs. capReached
// may be empty; `frame` is called untested and must be set.
void ScriptRunner::Frames(long long n) {
    for (long long i = 0; i < n && !(hooks_.capReached && hooks_.capReached()) && !engine_.quitRequested(); ++i)
        hooks_.frame();
}

// A day of simulated time is more than any script means; beyond it a typo is likelier.
constexpr double kMaxSeconds = 86400;

// Rounds to the nearest frame: 2 s at a dt of 1/60 is 120 frames, and less than half a frame is
// none.
void ScriptRunner::Wait(const Words& a) { Frames(std::llround(Number(a[1], "wait", 0, kMaxSeconds) / dt_)); }

void ScriptRunner::Call(const Words& w) {
    auto [type, method] = SplitTypePath(w[1]);
    Component* c = FindLive(engine_, type);
    // Uses the component's own type, which may be derived from the one named, so the subclass's
    // methods and enums are looked up.
    Arg arg = w.size() > 2 ? ParseArg(w[2], c->type(), method) : Arg{};
    // Tells an unknown method apart from a known one that does not take this argument, which is
    // the next error.
    if (c->type().FindMethods(method).empty()) throw ScriptError("'" + type + "' has no method '" + method + "' callable by name");
    const MethodInfo* m = c->type().FindMethod(method, arg);
    if (!m) throw ScriptError("'" + type + "." + method + "' does not take " + (w.size() > 2 ? "'" + w[2] + "'" : std::string("no argument")));
    Engine::Guard(c, method.c_str(), [&] { m->invoke(*c, arg); });
}

void ScriptRunner::Get(const Words& w) {
    auto [type, rest] = SplitTypePath(w[1]);
    Component* c = FindLive(engine_, type);
    // For "Type.stats.items[2]" the rest is "stats.items[2]": the field is "stats", and Walk gets
    // ".items[2]". Without a dot or bracket, cut is npos and the whole rest is the field.
    size_t cut = rest.find_first_of(".[");
    std::string field = rest.substr(0, cut);
    const FieldInfo* f = c->type().FindField(field);
    if (!f) throw ScriptError("'" + type + "' has no field '" + field + "'");
    nlohmann::json v = FieldToJson(*f, *c);
    if (cut != std::string::npos) v = Walk(v, rest.substr(cut), type + "." + field);
    // The value leaves as a trace event, labelled with the path as the script wrote it.
    Trace::Event("value", {{"of", w[1]}, {"value", v}});
}

namespace {
// An object at the path whether active or not, so the pointer can say "inactive".
GameObject* FindAny(const std::vector<std::shared_ptr<GameObject>>& level, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& g : level) {
        if (g->destroyed() || g->name() != head) continue;
        if (slash == std::string_view::npos) return g.get();
        // Siblings may share a name, so a failed search under one goes on to the next: with two
        // objects A, "A/B" is found even if only the second has a B.
        if (auto* r = FindAny(g->children(), path.substr(slash + 1))) return r;
    }
    return nullptr;
}
}  // namespace

GameObject& ScriptRunner::Target(const std::string& at) const {
    if (at.empty() || at[0] != '@') throw ScriptError("expected @/path/to/object, got '" + at + "'");
    std::string path = at.substr(1);
    // The engine's own lookup has the first say. The slower walks below also find inactive
    // objects, in the active scene before the kept one.
    if (GameObject* g = GameObject::Find(path)) return *g;
    std::string_view rest = path;
    // Without this, the part before the first slash would be empty and match no named root.
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    GameObject* g = FindAny(engine_.activeScene().roots(), rest);
    if (!g) g = FindAny(engine_.keptScene().roots(), rest);
    if (!g) throw ScriptError("no active object at '" + path + "'");
    return *g;
}

void ScriptRunner::Tap(const Words& w) { pointer_.Tap(Target(w[1])); }

void ScriptRunner::Press(const Words& w) { pointer_.Press(Target(w[1])); }

void ScriptRunner::ReleaseCmd(const Words&) {
    // The pointer's own Release does nothing when it is not down; a script gets an error instead,
    // so an unmatched release shows up.
    if (!pointer_.held()) throw ScriptError("release: the pointer is not down");
    pointer_.Release();
}

void ScriptRunner::Drag(const Words& w) {
    GameObject& from = Target(w[1]);
    GameObject& to = Target(w[2]);
    // Without a time a script's drag takes 0.5 s, not the pointer's speed-based time. A time of 0
    // still moves for one frame.
    pointer_.Drag(from, to, w.size() > 3 ? Number(w[3], "drag time", 0, kMaxSeconds) : 0.5);
}

void ScriptRunner::Focus(const Words& w) {
    if (w[1] != "lost" && w[1] != "gained") throw ScriptError("focus takes lost or gained");
    engine_.SetFocus(w[1] == "gained");
}

void ScriptRunner::Quit(const Words&) {
    engine_.SetFocus(false);  // the window's close is a focus loss: the save happens
    // Frames and RunLines both test for this request, so the script's remaining lines do not run.
    engine_.RequestQuit();
}

void ScriptRunner::Online(const Words&) {
    if (!hooks_.setOnline) throw ScriptError("the device bridge is not available");
    hooks_.setOnline(true);
}

void ScriptRunner::Offline(const Words&) {
    if (!hooks_.setOnline) throw ScriptError("the device bridge is not available");
    hooks_.setOnline(false);
}

void ScriptRunner::Clock(const Words& w) {
    const std::string& h = w[1];
    // The sign is required, which marks the value as a shift and not a time: "+1.5" moves the
    // clock by 5400 seconds, "5" is refused.
    if (h.empty() || (h[0] != '+' && h[0] != '-')) throw ScriptError("clock takes +H or -H hours");
    // Ten years either way: beyond that the calendar arithmetic is not meant to go.
    WallClock::Advance(Number(h, "clock", -87600, 87600) * 3600.0);
}

void ScriptRunner::Ads(const Words& w) {
    if (w[1] == "fill") {
        // The table allows one or two arguments for both forms, so each form checks its own count.
        // w.size() includes the word "ads": "ads fill on" has size 3.
        if (w.size() < 3 || (w[2] != "on" && w[2] != "off")) throw ScriptError("ads fill takes on or off");
        if (!hooks_.adsFill) throw ScriptError("the ad stand-in is not available");
        hooks_.adsFill(w[2] == "on");
    } else if (w[1] == "close" && w.size() == 2) {
        if (!hooks_.adsClose) throw ScriptError("the ad stand-in is not available");
        // With nothing to close the script goes on with a warning; only a missing hook is an
        // error.
        if (!hooks_.adsClose()) Log::Warning("ads close: no video is showing");
    } else {
        throw ScriptError("ads takes fill on|off or close");
    }
}

void ScriptRunner::Consent(const Words& w) {
    if (w[1] != "accept" && w[1] != "decline") throw ScriptError("consent takes accept or decline");
    if (!hooks_.consentAnswer) throw ScriptError("the consent stand-in is not available");
    if (!hooks_.consentAnswer(w[1] == "accept")) Log::Warning("consent: no form is showing");
}

// The platform's low-memory notice, as a phone sends it.
void ScriptRunner::Memory(const Words& w) {
    if (w[1] != "low") throw ScriptError("memory takes low");
    engine_.NotifyLowMemory();
}

void ScriptRunner::Solve(const Words& w) {
    if (!hooks_.solve) throw ScriptError("the solver is not available");
    // 0 tells the hook that no count was given; it cannot be typed, since the range starts at 1.
    const double steps = w.size() > 1 ? Number(w[1], "steps", 1, 1000) : 0;
    // Without a count steps is 0 and equals its floor, so w[1] is not read when it does not exist.
    if (steps != std::floor(steps)) throw ScriptError("steps must be a whole number, got '" + w[1] + "'");
    hooks_.solve(static_cast<int>(steps));
}

void ScriptRunner::Shot(const Words& w) {
    if (!hooks_.shot) throw ScriptError("shot needs --screenshot-dir");
    hooks_.shot(w[1]);
}

void ScriptRunner::Run(const std::string& command) {
    Words w = SplitWords(command);
    // A blank line, or one that held only a comment, does nothing.
    if (w.empty()) return;
    const auto& table = Commands();
    auto row = std::find_if(table.begin(), table.end(), [&](const Command& c) { return w[0] == c.name; });
    if (row == table.end()) throw ScriptError("unknown command '" + w[0] + "'");
    const size_t args = w.size() - 1;
    // The handlers index w[1] and w[2] on the strength of this check, so minArgs must cover each
    // word a handler reads without testing.
    if (args < row->minArgs || args > row->maxArgs) throw ScriptError(std::string("usage: ") + row->usage);
    // Events written by a command carry the frame about to run.
    if (!row->runsFrames) Trace::SetFrameOverride(engine_.frameCount() + 1);
    // The destructor also runs when the handler throws; otherwise later events would keep this
    // command's frame number.
    struct Clear {
        ~Clear() { Trace::ClearFrameOverride(); }
    } clear;
    try {
        (this->*row->run)(w);
    } catch (const PointerRefused& e) {
        // Other engine errors are not caught here and go up to RunLines as they are.
        throw ScriptError(e.what());
    }
}

void ScriptRunner::RunLines(const std::vector<std::string>& lines, const std::string& name) {
    for (size_t i = 0; i < lines.size(); ++i) {
        // Reaching the cap ends the script without an error, leaving the remaining lines unrun.
        if (hooks_.capReached && hooks_.capReached()) return;
        if (engine_.quitRequested()) return;
        std::string line = lines[i];
        // An even number of quotes before the # means it stands outside a string. In call A.B
        // "x#y" one quote comes before it, so the line is kept whole.
        if (auto hash = line.find('#'); hash != std::string::npos) {
            // A # inside quotes is part of a string.
            size_t quotes = std::count(line.begin(), line.begin() + static_cast<long>(hash), '"');
            if (quotes % 2 == 0) line = line.substr(0, hash);
        }
        try {
            Run(line);
        } catch (const ScriptError& e) {
            // Lines count from 1, and the message quotes the line as written, with its comment.
            throw ScriptError(name + ":" + std::to_string(i + 1) + ": " + e.what() + " (in '" + lines[i] + "')");
        } catch (const EngineError& e) {
            throw ScriptError(name + ":" + std::to_string(i + 1) + ": " + e.what() + " (in '" + lines[i] + "')");
        }
    }
}

void ScriptRunner::RunFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError("cannot read the script '" + file.string() + "'");
    // The whole file is read before the first command runs, so changing it during the run has no
    // effect.
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    RunLines(lines, file.filename().string());
}

}  // namespace tc::app
