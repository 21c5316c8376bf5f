/*
 * Reads JSON into C++ values and turns enums and records back into JSON. A loader of a single
 * value checks the JSON first and writes its target only once the value is accepted; a refusal
 * goes through Mismatch or Problem, which fail a strict load and otherwise warn. LoadRecord ties
 * the loaders together: it looks up the type's fields in the registry and hands each JSON member
 * to that field's codec, which may lead back here for nested values. On the way down, scopes on
 * the LoadContext note steps such as .x or [2].
 */
#include "platform/reflect/Codec.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/base/TypeName.h"
#include "platform/reflect/TypeRegistry.h"

namespace tc {
namespace codec {
namespace {

using nlohmann::json;

// Numbers are shown with their value, as in int 7 or number 2.5; other kinds are only named, so a
// long string or list does not fill the message.
std::string JsonKind(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "int " + j.dump();
        case json::value_t::number_float: return "number " + j.dump();
        case json::value_t::string: return "string";
        case json::value_t::array: return "list";
        case json::value_t::object: return "object";
        default: return "a value of another kind";
    }
}

// Callers count on Fail not returning: LoadRecord, for one, uses its type pointer right after such
// a call. The warning is therefore for lenient loads only.
void Problem(LoadContext& c, const std::string& msg) {
    if (c.strict) c.Fail(msg);
    c.Warn(msg + "; kept the old value");
}

// Integral JSON numbers, also 3.0; false for fractions and anything out of range.
bool Integral(const json& j, long long lo, long long hi, long long& out, LoadContext& c, const char* kind) {
    // Asked first because is_number_integer is true for unsigned numbers too, and one above the
    // signed range would wrap when read as long long. Nothing is compared with lo here, so lo must
    // not be above zero.
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(hi)) {
            Problem(c, std::string(kind) + " value " + j.dump() + " is out of range");
            return false;
        }
        out = static_cast<long long>(u);
        return true;
    }
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        if (v < lo || v > hi) {
            Problem(c, std::string(kind) + " value " + j.dump() + " is out of range");
            return false;
        }
        out = v;
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // 2.5 is refused rather than cut to 2, while 3.0 equals its own truncation and goes on.
        if (!std::isfinite(d) || d != std::trunc(d)) {
            Problem(c, std::string("expected ") + kind + ", got fractional number " + j.dump());
            return false;
        }
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) {
            Problem(c, std::string(kind) + " value " + j.dump() + " is out of range");
            return false;
        }
        out = static_cast<long long>(d);
        return true;
    }
    Mismatch(c, kind, j);
    return false;
}

// Ties a member name to the float it fills, so that LoadFloats can serve vectors, rotations and
// colours alike.
struct Part {
    const char* name;
    float* value;
};

// Array form [a, b(, c...)] with at least minCount numbers, or object form with
// named members (missing ones keep their values). All or nothing.
bool LoadFloats(Part* parts, size_t count, size_t minCount, const json& j, LoadContext& c, const std::string& kind) {
    // The work is done on a copy that starts with the current values. With x = 1 and y = 2, the
    // JSON {"y": 5} turns v from [1, 2] into [1, 5], and only the last loop writes that to the
    // target.
    std::vector<float> v(count);
    for (size_t i = 0; i < count; ++i) v[i] = *parts[i].value;
    if (j.is_array()) {
        // minCount binds the list form only; an object may name fewer members, even none.
        if (j.size() < minCount || j.size() > count) {
            Problem(c, "expected " + kind + " with " +
                           (minCount == count ? std::to_string(count) : std::to_string(minCount) + " to " + std::to_string(count)) +
                           " numbers, got " + std::to_string(j.size()));
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                LoadContext::Scope s(c, "[" + std::to_string(i) + "]");
                Mismatch(c, "number", j[i]);
                return false;
            }
            v[i] = static_cast<float>(j[i].get<double>());
        }
    } else if (j.is_object()) {
        for (auto& [k, val] : j.items()) {
            size_t i = 0;
            while (i < count && k != parts[i].name) ++i;
            LoadContext::Scope s(c, "." + k);
            if (i == count) {
                // A lenient load skips the unknown member and a strict one fails, so i is a valid
                // index further down.
                if (!c.strict) continue;
                c.Fail("unknown member '" + k + "' of " + kind);
            }
            if (!val.is_number()) {
                Mismatch(c, "number", val);
                return false;
            }
            v[i] = static_cast<float>(val.get<double>());
        }
    } else {
        Mismatch(c, kind + " as a list or an object", j);
        return false;
    }
    for (size_t i = 0; i < count; ++i) *parts[i].value = v[i];
    return true;
}

// Gives -1 for a character that is no hex digit, which LoadColor treats as a malformed colour.
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

std::string EnumNames(const EnumInfo& e) {
    std::string s;
    for (auto& [n, v] : e.values) s += (s.empty() ? "" : ", ") + n;
    return s;
}

}  // namespace

// The counterpart of Problem for a value of the wrong kind: it adds what was found, as in
// "expected bool, got int 3".
void Mismatch(LoadContext& c, const std::string& expected, const json& j) {
    std::string msg = "expected " + expected + ", got " + JsonKind(j);
    if (c.strict) c.Fail(msg);
    c.Warn(msg + "; kept the old value");
}

void LoadBool(bool& v, const json& j, LoadContext& c) {
    if (j.is_boolean())
        v = j.get<bool>();
    else
        Mismatch(c, "bool", j);
}

void LoadInt(int& v, const json& j, LoadContext& c) {
    long long r;
    // Integral sets r only when it returns true, so r must not be read otherwise.
    if (Integral(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), r, c, "int")) v = static_cast<int>(r);
}

void LoadLong(long long& v, const json& j, LoadContext& c) {
    long long r;
    if (Integral(j, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), r, c, "long")) v = r;
}

void LoadFloat(float& v, const json& j, LoadContext& c) {
    if (!j.is_number()) return Mismatch(c, "float", j);
    double d = j.get<double>();
    // Compared as a double, before narrowing: 1e39 fits a double but lies beyond the largest
    // float, about 3.4e38.
    if (std::fabs(d) > FLT_MAX) return Problem(c, "float value " + j.dump() + " is out of range");
    v = static_cast<float>(d);
}

void LoadDouble(double& v, const json& j, LoadContext& c) {
    if (j.is_number())
        v = j.get<double>();
    else
        Mismatch(c, "double", j);
}

void LoadString(std::string& v, const json& j, LoadContext& c) {
    if (j.is_string())
        v = j.get<std::string>();
    else
        Mismatch(c, "string", j);
}

void LoadVector2(Vector2& v, const json& j, LoadContext& c) {
    Part p[] = {{"x", &v.x}, {"y", &v.y}};
    LoadFloats(p, 2, 2, j, c, "Vector2");
}

void LoadVector3(Vector3& v, const json& j, LoadContext& c) {
    Part p[] = {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}};
    // Two numbers are enough: [4, 5] sets x and y and leaves z as it was.
    LoadFloats(p, 3, 2, j, c, "Vector3");
}

void LoadQuaternion(Quaternion& v, const json& j, LoadContext& c) {
    if (j.is_array()) {
        Vector3 e{};
        Part p[] = {{"x", &e.x}, {"y", &e.y}, {"z", &e.z}};
        // All three angles are required, since they fill a fresh e and a missing one could not
        // come from the old rotation.
        if (LoadFloats(p, 3, 3, j, c, "Euler angles in degrees")) v = Quaternion::Euler(e);
        return;
    }
    if (j.is_object()) {
        // LoadFloats would fill a missing member from the old rotation, and a mix of old and new
        // parts is a different rotation, so all four must be present.
        for (const char* k : {"x", "y", "z", "w"})
            if (!j.contains(k)) return Problem(c, std::string("a rotation object needs x, y, z and w; '") + k + "' is missing");
        Quaternion q = v;
        Part p[] = {{"x", &q.x}, {"y", &q.y}, {"z", &q.z}, {"w", &q.w}};
        if (!LoadFloats(p, 4, 4, j, c, "Quaternion")) return;
        // Tested before normalized(), because a zero quaternion has no length to divide by. q is a
        // copy, so v still holds the old rotation here.
        if (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0) return Problem(c, "a rotation of length zero");
        v = q.normalized();
        return;
    }
    Mismatch(c, "Euler angles [x, y, z] or {x, y, z, w}", j);
}

void LoadColor(Color& v, const json& j, LoadContext& c) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1, so "#ff8000" gives about (1, 0.502, 0, 1), 0x80 being 128 and 128
            // / 255 about 0.502. The list form differs: [r, g, b] keeps the alpha v already had.
            float ch[4] = {0, 0, 0, 1};
            bool ok = true;
            // i visits the digit pairs at 1, 3, 5 and, with alpha, 7, while k counts channels; the
            // size test above ensures that s[i + 1] exists.
            for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                if (hi < 0 || lo < 0) ok = false;
                ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                v = {ch[0], ch[1], ch[2], ch[3]};
                return;
            }
        }
        return Problem(c, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    }
    Part p[] = {{"r", &v.r}, {"g", &v.g}, {"b", &v.b}, {"a", &v.a}};
    if (!j.is_array() && !j.is_object()) return Mismatch(c, "Color as [r, g, b(, a)], {\"r\": ...} or \"#rrggbb\"", j);
    LoadFloats(p, 4, 3, j, c, "Color");
}

// Takes a registered name or a whole number. If the enum has registered names, the number must
// belong to one of them; if not, whatever fits an int is accepted, as there is nothing to check it
// against.
void LoadEnum(std::type_index t, int& v, const json& j, LoadContext& c) {
    const EnumInfo* e = Registry::FindEnum(t);
    const std::string label = TypeLabel(t);
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (!e) return Problem(c, "enum " + label + " has no registered names; give its value as an int");
        if (const int* i = e->ValueOf(s)) {
            v = *i;
            return;
        }
        return Problem(c, "unknown value '" + s + "' of enum " + label + "; valid: " + EnumNames(*e));
    }
    if (!j.is_number()) return Mismatch(c, "enum " + label + " name or value", j);
    long long r;
    if (!Integral(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), r, c, "enum value")) return;
    if (e && !e->NameOf(static_cast<int>(r)))
        return Problem(c, "value " + std::to_string(r) + " is not in enum " + label + "; valid: " + EnumNames(*e));
    v = static_cast<int>(r);
}

// Prefers the name and falls back to the bare number, the form LoadEnum accepts for an enum
// without registered names.
json SaveEnum(std::type_index t, int v) {
    if (const EnumInfo* e = Registry::FindEnum(t))
        if (const std::string* n = e->NameOf(v)) return *n;
    return v;
}

void LoadRecord(std::type_index t, FieldHost rec, const json& j, LoadContext& c) {
    const TypeInfo* ti = Registry::Find(t);
    // Fails in lenient loads too: without the type's field list nothing in the object can be
    // matched.
    if (!ti) c.Fail("type " + TypeLabel(t) + " is not registered (Registry::AddRecord)");
    if (!j.is_object()) return Mismatch(c, "an object for " + ti->name, j);
    // Walks the JSON rather than the fields, so a field the JSON lacks keeps its value. Fields are
    // written as they come; one refused in a lenient load does not undo those before it.
    for (auto& [k, val] : j.items()) {
        LoadContext::Scope s(c, "." + k);
        const FieldInfo* f = ti->FindField(k);
        if (!f) {
            if (c.strict) c.Fail("unknown field '" + k + "' of " + ti->name);
            continue;
        }
        // Templates set designer fields only; records' JSON carries run-time ones too.
        if (c.strict && !f->designer) c.Fail("'" + k + "' is a run-time field of " + ti->name + " and cannot be set from data");
        f->codec->load(f->In(rec), val, c);
    }
}

json SaveRecord(std::type_index t, FieldHost rec) {
    const TypeInfo& ti = Registry::Require(t);
    json out = json::object();
    // There is no test of designer here, so run-time fields are written as well; a lenient
    // LoadRecord takes them back, a strict one does not.
    ti.ForEachField([&](const FieldInfo& f) { out[f.name] = f.codec->save(f.In(rec)); });
    return out;
}

// Must work for unregistered types too, as LoadRecord's error for a missing type is built with it;
// the last resort is a name made from typeid.
std::string TypeLabel(std::type_index t) {
    if (const TypeInfo* ti = Registry::Find(t)) return ti->name;
    if (const EnumInfo* e = Registry::FindEnum(t)) return e->name;
    return ReadableTypeName(t.name());
}

}  // namespace codec
}  // namespace tc
