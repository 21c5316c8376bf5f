/*
 * Resolves calls named in data to methods found by reflection, and makes them when the event
 * fires. Loading fills the list of calls and defers each target until its reference can be
 * resolved; only then can the target's own components be checked. Invoke and CallOn use the same
 * receiver search as that check, so a call accepted in a strict load is looked up by the same
 * rules at run time. Strings that name enum values are converted during the search, which is why
 * arguments are passed by reference through the helpers.
 */
#include "platform/core/DesignerEvent.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace tc {
namespace {

using nlohmann::json;

// The method `name` of type t that takes arg. A string naming a value of an enum
// parameter is turned into that value (arg is rewritten).
const MethodInfo* FindCallable(const TypeInfo& t, const std::string& name, Arg& arg) {
    if (const MethodInfo* m = t.FindMethod(name, arg)) return m;
    // A method that accepts the string itself has already won above. Otherwise the first method of
    // that name whose enum knows the string is taken, so with overloads the lookup order decides.
    if (auto* s = std::get_if<std::string>(&arg))
        for (const MethodInfo* m : t.FindMethods(name))
            if (m->enumType != typeid(void))
                if (const EnumInfo* e = Registry::FindEnum(m->enumType))
                    if (const int* v = e->ValueOf(*s)) {
                        arg = *v;
                        return m;
                    }
    return nullptr;
}

std::string Signature(const std::string& method, const Arg& arg) {
    return method + "(" + (KindOf(arg) == ArgKind::None ? std::string() : ArgKindName(KindOf(arg))) + ")";
}

// For a sourced call there is no argument to show, so the text names both kinds of parameter that
// would have been accepted.
std::string Signature(const EventCall& call) {
    return call.takesSource ? call.method + "(the source component or float)" : Signature(call.method, call.arg);
}

// The component of target that a call goes to, or null.
Component* FindReceiver(GameObject& target, const std::string& component, const std::string& method, Arg& arg,
                        const MethodInfo*& m) {
    // With a component type given, no other component is tried, even if one has the method.
    if (!component.empty()) {
        Component* c = target.GetComponentByTypeName(component);
        if (c && (m = FindCallable(c->type(), method, arg))) return c;
        return nullptr;
    }
    // Components are tried in the order they sit on the object, and destroyed ones still in the
    // list are passed over.
    for (auto& c : target.components())
        if (!c->destroyed() && (m = FindCallable(c->type(), method, arg))) return c.get();
    return nullptr;
}

// Whether a receiver exists on the target (or, without one, on the type). A sourced
// call may go to a method taking a component or a float. On a target, an enum
// name in the argument becomes its value, as at a call.
bool HasReceiver(const TypeInfo* type, GameObject* target, EventCall& call) {
    auto found = [&](Arg& a) {
        const MethodInfo* m = nullptr;
        if (type) return FindCallable(*type, call.method, a) != nullptr;
        return FindReceiver(*target, call.component, call.method, a, m) != nullptr;
    };
    if (!call.takesSource) {
        // When only the type is checked, the rewrite lands in a copy and the stored argument stays
        // a string. With a target, call.arg itself is rewritten, so a later Save writes the enum's
        // number instead of its name.
        Arg copy = call.arg;
        return found(type ? copy : call.arg);
    }
    // These two values serve only as samples of their kinds for the overload lookup; nothing is
    // invoked with them.
    for (Arg a : {Arg(static_cast<Reflected*>(nullptr)), Arg(0.0f)})
        if (found(a)) return true;
    return false;
}

Arg ArgFromJson(const json& j, LoadContext& c) {
    switch (j.type()) {
        case json::value_t::null: return {};
        case json::value_t::boolean: return j.get<bool>();
        case json::value_t::string: return j.get<std::string>();
        case json::value_t::number_float: return static_cast<float>(j.get<double>());
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: {
            int v = 0;
            codec::LoadInt(v, j, c);
            return v;
        }
        default: c.Fail("expected an int, float, string or bool argument");
    }
}

json ArgToJson(const Arg& a) {
    return std::visit(
        [](auto&& v) -> json {
            using V = std::decay_t<decltype(v)>;
            // An object pointer has no JSON form here and is written as null, like an empty
            // argument.
            if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, Reflected*>)
                return nullptr;
            else
                return v;
        },
        a);
}

}  // namespace

bool DesignerEvent::CallOn(GameObject& target, const std::string& component, const std::string& method, const Arg& arg) {
    // The search may turn an enum name into its number, so it works on a copy and the caller's
    // argument stays as it was.
    Arg a = arg;
    const MethodInfo* m = nullptr;
    Component* c = FindReceiver(target, component, method, a, m);
    if (!c) return false;
    // A true result from CallOn means a receiver was found and called, not that the method
    // succeeded: the call runs inside Guard.
    Engine::Guard(c, method.c_str(), [&] { m->invoke(*c, a); });
    return true;
}

void DesignerEvent::Invoke() const {
    // Copies: a call may change the event or its listeners.
    auto calls_now = calls;
    for (auto& call : calls_now) {
        if (!call.target) {
            Log::Warning("event call " + Signature(call.method, call.arg) + ": its target is gone; skipped");
            continue;
        }
        if (!CallOn(*call.target, call.component, call.method, call.arg))
            Log::Warning("event call " + Signature(call.method, call.arg) + ": no " +
                         (call.component.empty() ? std::string("component") : call.component) + " on '" +
                         call.target->HierarchyPath() + "' has it; skipped");
    }
    auto listeners = listeners_;
    for (auto& l : listeners) Engine::Guard(nullptr, "event listener", l);
}

void CodecTraits<DesignerEvent>::Load(DesignerEvent& v, const json& j, LoadContext& c) {
    DesignerEvent::LoadCalls(v, j, c, false);
}

void DesignerEvent::LoadCalls(DesignerEvent& v, const json& j, LoadContext& c, bool sourced) {
    // A lenient load returns before calls is cleared, so the old list survives a value of the
    // wrong shape.
    if (!j.is_array()) {
        if (c.strict) c.Fail("expected a list of event calls, got " + std::string(j.type_name()));
        c.Warn("expected a list of event calls; kept the old value");
        return;
    }
    v.calls.clear();
    v.calls.resize(j.size());  // sized first: the deferred targets point into it
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope s(c, "[" + std::to_string(i) + "]");
        const json& e = j[i];
        if (!e.is_object()) c.Fail("expected an event call {\"target\", \"method\", \"arg\"}, got " + std::string(e.type_name()));
        EventCall& call = v.calls[i];
        for (auto& [k, val] : e.items()) {
            LoadContext::Scope m(c, "." + k);
            if (k == "method") {
                if (!val.is_string() || val.get<std::string>().empty()) c.Fail("expected a method name");
                call.method = val.get<std::string>();
            } else if (k == "component") {
                if (!val.is_string()) c.Fail("expected a component type name");
                call.component = val.get<std::string>();
                const TypeInfo* t = Registry::Find(call.component);
                if (!t || !t->isComponent) c.Fail("unknown component type '" + call.component + "'");
            } else if (k == "arg") {
                call.arg = ArgFromJson(val, c);
            } else if (k != "target" && c.strict) {
                c.Fail("unknown member '" + k + "' of an event call (expected target, method, arg, component)");
            }
        }
        if (call.method.empty()) c.Fail("an event call needs a method");
        if (!e.contains("target") || e["target"].is_null()) c.Fail("an event call needs a target");
        // An explicit null counts as an argument: on a sourced event, "arg": null gives a call
        // with no argument, while leaving the member out gives one that receives the source.
        call.takesSource = sourced && !e.contains("arg");
        // With a named component type, a wrong method can be reported at once, without waiting for
        // the target.
        if (c.strict && !call.component.empty() && !HasReceiver(Registry::Find(call.component), nullptr, call))
            c.Fail(call.component + " has no method " + Signature(call) + " callable by name");
        // The target's components are known once the reference resolves: check then.
        LoadContext::Scope t(c, ".target");
        // The callback runs later and writes through this pointer, so calls must not be resized or
        // replaced until the references are resolved. The file and path are copied because the
        // scopes that form the path end with this iteration.
        EventCall* slot = &call;
        bool strict = c.strict;
        std::string file = c.file, where = c.PathString();
        c.DeferReference(e["target"], false, typeid(GameObject), [slot, strict, file, where](const std::shared_ptr<Reflected>& o) {
            auto g = std::dynamic_pointer_cast<GameObject>(o);
            // False reports that the reference led to something other than a GameObject, and the
            // slot is left untouched.
            if (!g) return false;
            slot->target = Ref<GameObject>(g);
            if (strict && !HasReceiver(nullptr, g.get(), *slot))
                throw DataError(file, where,
                                "no " + (slot->component.empty() ? std::string("component") : slot->component) + " on '" +
                                    g->name() + "' has a method " + Signature(*slot) + " callable by name");
            return true;
        });
    }
}

// takesSource is not written: leaving out "arg" for an empty argument is enough for a sourced load
// to set it again.
json CodecTraits<DesignerEvent>::Save(const DesignerEvent& v) {
    json a = json::array();
    for (auto& call : v.calls) {
        json e = {{"target", codec::SaveObjectRef(std::static_pointer_cast<Object>(call.target.lock()))},
                  {"method", call.method}};
        if (KindOf(call.arg) != ArgKind::None) e["arg"] = ArgToJson(call.arg);
        if (!call.component.empty()) e["component"] = call.component;
        a.push_back(std::move(e));
    }
    return a;
}

}  // namespace tc
