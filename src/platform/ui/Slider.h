#pragma once
// A value between minValue and maxValue, shown by a fill rectangle and a handle and
// set by pressing or dragging along it. Setting the value clamps it (and rounds it
// with wholeNumbers) and, when it changed, invokes onValueChanged: its designer
// calls get the value, its code listeners the slider. A handler may set the value
// again; that nested change notifies too.
#include "platform/base/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SliderEvent.h"
#include "platform/reflect/EnumNames.h"

namespace tc {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
inline const EnumNames<SliderDirection>& NamesOf(SliderDirection) {
    static const EnumNames<SliderDirection> n{"SliderDirection", {
        {"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom}
    }};
    return n;
}

class Slider : public Selectable {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    SliderEvent onValueChanged;

    float minValue() const { return minValue_; }
    void set_minValue(float v);
    float maxValue() const { return maxValue_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void set_wholeNumbers(bool w);

    float value() const { return Constrain(value_); }
    void set_value(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void set_normalizedValue(float n);

    // Places the fill and the handle for the current value.
    void UpdateVisuals();

    bool TakesDrag() const override { return IsInteractable(); }
    bool DragsAtOnce() const override { return true; }
    void OnUiPress(Vector2 screen) override;
    void OnUiDrag(Vector2 screen) override;

    void OnCreate() override;
    void OnActivate() override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<Slider>& t);

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screen);
    RectTransform* DragArea() const;
    int axis() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    float grabOffset_ = 0;  // along the axis, drag-area units: where the handle was taken
};

}  // namespace tc
