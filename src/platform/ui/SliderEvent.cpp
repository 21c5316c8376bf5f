/*
 * Runs a slider's value-changed handlers: first the designer calls set up in data or by AddCall,
 * then the listeners added by code. Loading and saving cover the designer calls only.
 */
#include "platform/ui/SliderEvent.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"

namespace tc {

void SliderEvent::AddCall(Ref<GameObject> target, std::string method, std::string component) {
    EventCall call{std::move(target), std::move(component), std::move(method), Arg{}};
    call.takesSource = true;
    designer_.calls.push_back(std::move(call));
}

void SliderEvent::Invoke(Slider& slider, float value) const {
    // Copies: a handler may change the event (or set the value again).
    auto calls = designer_.calls;
    for (const EventCall& call : calls) {
        if (!call.target) {
            Log::Warning("slider event call " + call.method + ": its target is gone; skipped");
            continue;
        }
        // The value is tried only when the call taking the slider fails. After a nested change,
        // later float calls in this round still get the old value, while slider handlers read the
        // new one.
        bool done = call.takesSource
                        ? DesignerEvent::CallOn(*call.target, call.component, call.method, Arg(static_cast<Reflected*>(&slider))) ||
                              DesignerEvent::CallOn(*call.target, call.component, call.method, Arg(value))
                        : DesignerEvent::CallOn(*call.target, call.component, call.method, call.arg);
        if (!done)
            Log::Warning("slider event call " + call.method + ": no component on '" + call.target->HierarchyPath() +
                         "' has it; skipped");
    }
    // Copied after the designer calls, so a listener one of them adds already runs this time; one
    // added by a listener waits for the next.
    auto listeners = listeners_;
    for (auto& l : listeners) Engine::Guard(&slider, "onValueChanged listener", [&] { l(slider); });
}

void CodecTraits<SliderEvent>::Load(SliderEvent& v, const nlohmann::json& j, LoadContext& c) {
    DesignerEvent::LoadCalls(v.designer_, j, c, true);
}

nlohmann::json CodecTraits<SliderEvent>::Save(const SliderEvent& v) { return CodecTraits<DesignerEvent>::Save(v.designer_); }

}  // namespace tc
