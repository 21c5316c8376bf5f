/*
 * Writes registered records as JSON text and overlays such text onto existing records, both driven
 * by the type registry. Writing saves each field through its codec and then passes the result
 * through Ordered, which restores declaration order and shortens floats. Reading parses the whole
 * text first and then lets the codecs fill the record, reporting problems through the load
 * context. A per-thread chain of scopes also lets callers supply the function that writes object
 * references.
 */
#include "platform/core/JsonUtility.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "platform/base/EngineError.h"
#include "platform/base/JsonText.h"
#include "platform/core/Log.h"

namespace tc::JsonUtility {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The innermost live scope on this thread, or null when there is none.
thread_local const ReferenceWriterScope* gWriter = nullptr;

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }


// A float widened to double prints as 0.10000000149011612; print its shortest form.
double ShortFloat(double d) {
    char buf[32];
    // to_chars on the float gives the shortest digits that read back as the same float. For 0.1f
    // the widened 0.10000000149011612 becomes "0.1", and strtod turns that into the double that
    // prints as 0.1. The std::string supplies the terminating null strtod needs.
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(d));
    return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}

// Kinds whose numbers were widened from float. Other numbers must not be shortened, or a real
// double would lose digits.
bool HoldsFloats(std::string_view kind) {
    return kind == "float" || kind == "Vector2" || kind == "Vector3" || kind == "Quaternion" || kind == "Color";
}

// nlohmann::json sorts object members; records keep their declaration order.
ordered_json Ordered(const json& j, std::string_view kind) {
    // The kind string drives the recursion: "record " is 7 characters, so substr(7) is the
    // record's name, and each member goes on with its own field's kind. Members absent from the
    // saved value are left out.
    if (StartsWith(kind, "record ") && j.is_object()) {
        // The kind names the record as registered; one registered after the record that
        // holds it is named by its C++ name and keeps the sorted member order.
        if (const TypeInfo* ti = Registry::Find(kind.substr(7))) {
            ordered_json out = ordered_json::object();
            ti->ForEachField([&](const FieldInfo& f) {
                if (auto it = j.find(f.name); it != j.end()) out[f.name] = Ordered(*it, f.codec->kind);
            });
            return out;
        }
    }
    if (StartsWith(kind, "list of ") && j.is_array()) {
        ordered_json out = ordered_json::array();
        // "list of " is 8 characters, so "list of record X" passes "record X" to each element, and
        // nested lists unwrap one level per call.
        for (auto& e : j) out.push_back(Ordered(e, kind.substr(8)));
        return out;
    }
    switch (j.type()) {
        case json::value_t::object: {
            ordered_json out = ordered_json::object();
            // A float kind is handed down to its members so that their numbers are shortened as
            // well; members of other objects get an empty kind and keep full precision.
            for (auto& [k, v] : j.items()) out[k] = Ordered(v, HoldsFloats(kind) ? kind : std::string_view{});
            return out;
        }
        case json::value_t::array: {
            ordered_json out = ordered_json::array();
            for (auto& e : j) out.push_back(Ordered(e, {}));
            return out;
        }
        case json::value_t::number_float: return HoldsFloats(kind) ? ShortFloat(j.get<double>()) : j.get<double>();
        case json::value_t::number_integer: return j.get<long long>();
        case json::value_t::number_unsigned: return j.get<unsigned long long>();
        case json::value_t::boolean: return j.get<bool>();
        case json::value_t::string: return j.get<std::string>();
        default: return nullptr;
    }
}

// Records read from text hold no scene references; a reference member is ignored.
class TextContext : public LoadContext {
public:
    void DeferReference(const json& ref, bool, std::type_index, TryAssign) override {
        if (!ref.is_null()) Warn("references are not read from JSON text; left empty");
    }
};

// Words the error for text that is not an object. An object would fall into the default, but the
// caller asks only after is_object() has failed.
const char* KindName(const json& j) {
    switch (j.type()) {
        case json::value_t::array: return "a list";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "a bool";
        case json::value_t::null: return "null";
        default: return "a number";
    }
}

}  // namespace

namespace detail {

std::string ToJson(std::type_index type, FieldHost self, bool pretty) {
    const TypeInfo& ti = Registry::Require(type);
    ordered_json out = ordered_json::object();
    ti.ForEachField([&](const FieldInfo& f) {
        // The codec's result has sorted members, so it must go through Ordered before it joins the
        // ordered output.
        out[f.name] = Ordered(f.codec->save(f.In(self)), f.codec->kind);
    });
    return pretty ? out.dump(4) : out.dump();
}

void FromJsonOverwrite(std::string_view text, std::type_index type, FieldHost self) {
    // The text is parsed completely before the record is touched, so malformed text, or text that
    // is not an object, throws with the record unchanged.
    json j;
    try {
        j = JsonText::Parse(text);
    } catch (const JsonText::LimitError& e) {
        throw EngineError(std::string("JSON text refused: ") + e.what());
    } catch (const json::parse_error& e) {
        throw EngineError(std::string("JSON text is not an object: ") + e.what());
    }
    if (!j.is_object()) throw EngineError(std::string("JSON text is not an object: it holds ") + KindName(j));
    TextContext ctx;
    // Not strict, so a member of the wrong type produces a warning in the log and the rest of the
    // record is still read.
    ctx.strict = false;
    ctx.warnings = [](const std::string& line) { Log::Warning(line); };
    ctx.file = "JSON text";
    codec::LoadRecord(type, self, j, ctx);
}

}  // namespace detail

// Remembers the scope that was current, so nested scopes form a chain through outer_.
ReferenceWriterScope::ReferenceWriterScope(ObjectWriter objects) : objects_(std::move(objects)), outer_(gWriter) {
    gWriter = this;
}

// Scopes must end in reverse order of creation and on the thread that made them; otherwise gWriter
// would be left pointing at the wrong scope.
ReferenceWriterScope::~ReferenceWriterScope() { gWriter = outer_; }

const ReferenceWriterScope* ReferenceWriterScope::Current() { return gWriter; }

}  // namespace tc::JsonUtility
