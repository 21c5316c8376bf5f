#include "platform/ui/SliderEvent.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"

namespace tc {

void SliderEvent::AddCall(Ref<GameObject> target, std::string method, std::string component) {
    designer_.calls.push_back(EventCall{std::move(target), std::move(component), std::move(method), 0.0f});
    passValue_.push_back(true);
}

void SliderEvent::Invoke(Slider& slider, float value) const {
    // Copies: a handler may change the event (or set the value again).
    auto calls = designer_.calls;
    auto passValue = passValue_;
    for (size_t i = 0; i < calls.size(); ++i) {
        const EventCall& call = calls[i];
        if (!call.target) {
            Log::Warning("slider event call " + call.method + ": its target is gone; skipped");
            continue;
        }
        Arg arg = i < passValue.size() && passValue[i] ? Arg(value) : call.arg;
        if (!DesignerEvent::CallOn(*call.target, call.component, call.method, arg))
            Log::Warning("slider event call " + call.method + "(" + ArgKindName(KindOf(arg)) + "): no component on '" +
                         call.target->HierarchyPath() + "' has it; skipped");
    }
    auto listeners = listeners_;
    for (auto& l : listeners) Engine::Guard(&slider, "onValueChanged listener", [&] { l(slider); });
}

void CodecTraits<SliderEvent>::Load(SliderEvent& v, const nlohmann::json& j, LoadContext& c) {
    // Calls without an argument are checked as taking a float, the value they get.
    // Kept in the event: a loader may point at the JSON until references resolve.
    v.source_ = j;
    nlohmann::json& patched = v.source_;
    std::vector<bool> passValue;
    if (patched.is_array())
        for (auto& e : patched) {
            bool pass = e.is_object() && !e.contains("arg");
            if (pass) e["arg"] = 0.0;
            passValue.push_back(pass);
        }
    CodecTraits<DesignerEvent>::Load(v.designer_, patched, c);
    if (patched.is_array()) v.passValue_ = std::move(passValue);
}

nlohmann::json CodecTraits<SliderEvent>::Save(const SliderEvent& v) {
    nlohmann::json a = CodecTraits<DesignerEvent>::Save(v.designer_);
    for (size_t i = 0; i < a.size() && i < v.passValue_.size(); ++i)
        if (v.passValue_[i]) a[i].erase("arg");
    return a;
}

}  // namespace tc
