#pragma once
// The value-changed event of a Slider. A designer call without an argument passes
// the slider itself to a method taking one (`ChangeMusicVolume(Slider&)`), or else
// the new value as a float; a call with an argument in data passes that argument.
// Listeners added by code receive the slider.
//
// JSON: [{"target": "#sound", "method": "ChangeMusicVolume"}]
#include <functional>
#include <vector>

#include "platform/core/DesignerEvent.h"

namespace tc {

class Slider;

class SliderEvent {
public:
    void AddListener(std::function<void(Slider&)> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Adds a designer call that receives the slider, or its value.
    void AddCall(Ref<GameObject> target, std::string method, std::string component = {});
    const std::vector<EventCall>& calls() const { return designer_.calls; }
    void Invoke(Slider& slider, float value) const;

private:
    friend struct CodecTraits<SliderEvent>;
    // Loaded in place: deferred references point into designer_.calls.
    DesignerEvent designer_;
    std::vector<std::function<void(Slider&)>> listeners_;
};

template <>
struct CodecTraits<SliderEvent> {
    static void Load(SliderEvent& v, const nlohmann::json& j, LoadContext& c);
    static nlohmann::json Save(const SliderEvent& v);
    static std::string Kind() { return "slider event"; }
};

}  // namespace tc
