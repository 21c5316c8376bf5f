/*
 * Maps a number to anchors for display and a pointer position back to a number for input. Value
 * changes pass through Set, which constrains the number, places the fill and handle, and then may
 * notify. A press either grabs the handle, storing an offset for the drags that follow, or jumps
 * to the pressed spot; both ways of pointing use the same drag area and axis.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace tc {

float Slider::Constrain(float v) const {
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

// Stores the value and updates the visuals before invoking the event, so handlers see the finished
// state. With whole numbers, setting 3.2 on a slider at 3 gives 3 again and no event.
void Slider::Set(float v, bool notify) {
    float before = value();
    value_ = Constrain(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(*this, value_);
}

void Slider::set_value(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// Changing a limit or the rounding re-applies the value, which may change it.
void Slider::set_minValue(float v) {
    float before = value();
    minValue_ = v;
    value_ = before;
    Set(before, true);
}
void Slider::set_maxValue(float v) {
    float before = value();
    maxValue_ = v;
    value_ = before;
    Set(before, true);
}
void Slider::set_wholeNumbers(bool w) {
    float before = value();
    wholeNumbers_ = w;
    value_ = before;
    Set(before, true);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero.
    if (maxValue_ == minValue_) return 0;
    return Mathf::Clamp01((value() - minValue_) / (maxValue_ - minValue_));
}

void Slider::set_normalizedValue(float n) { set_value(Mathf::Lerp(minValue_, maxValue_, Mathf::Clamp01(n))); }

// Writes only the anchors along the slider's axis and keeps the cross-axis ones. At n = 0.3 the
// fill spans 0 to 0.3, or 0.7 to 1 when reversed.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    auto setAxis = [a](Vector2 v, float x) {
        (a == 0 ? v.x : v.y) = x;
        return v;
    };
    if (fillRect) {
        RectTransform& f = *fillRect;
        if (reversed()) {
            f.set_anchorMin(setAxis(f.anchorMin(), 1 - n));
            f.set_anchorMax(setAxis(f.anchorMax(), 1));
        } else {
            f.set_anchorMin(setAxis(f.anchorMin(), 0));
            f.set_anchorMax(setAxis(f.anchorMax(), n));
        }
    }
    if (handleRect) {
        RectTransform& h = *handleRect;
        // Both handle anchors get the same point, so the handle moves without being stretched
        // along the axis.
        float p = reversed() ? 1 - n : n;
        h.set_anchorMin(setAxis(h.anchorMin(), p));
        h.set_anchorMax(setAxis(h.anchorMax(), p));
    }
}

// The rectangle the handle (else the fill) moves in; the slider's own without either.
RectTransform* Slider::DragArea() const {
    if (handleRect)
        if (RectTransform* p = handleRect->parentRect()) return p;
    if (fillRect)
        if (RectTransform* p = fillRect->parentRect()) return p;
    return RectTransform::Of(&transform());
}

void Slider::SetFromPointer(Vector2 screen) {
    RectTransform* area = DragArea();
    if (!area) return;
    Rect r = area->rect();
    float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    Vector2 local = area->ScreenToLocal(screen);
    // In an area 200 wide starting at -100, a pointer at local 0 with a grab offset of 10 gives
    // 90, so n is 0.45.
    float pos = (axis() == 0 ? local.x - r.x : local.y - r.y) - grabOffset_;
    float n = Mathf::Clamp01(pos / size);
    set_normalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnUiPress(Vector2 screen) {
    Selectable::OnUiPress(screen);
    if (!IsInteractable()) return;
    // Clears the offset of an earlier grab, so a press beside the handle centres it on the
    // pointer.
    grabOffset_ = 0;
    // Taking the handle itself keeps it under the finger instead of jumping.
    if (handleRect && handleRect->ContainsScreenPoint(screen)) {
        RectTransform* area = DragArea();
        Vector2 inHandle = handleRect->ScreenToLocal(screen);
        Rect hr = handleRect->rect();
        Vector2 centre = hr.center();
        float s = 1;
        if (area) {
            // Handle units to drag-area units along the axis.
            Vector3 a = area->InverseTransformPoint(handleRect->TransformPoint({0, 0, 0}));
            Vector3 b = area->InverseTransformPoint(handleRect->TransformPoint(axis() == 0 ? Vector3{1, 0, 0} : Vector3{0, 1, 0}));
            // The length of one handle unit in the area: at scale 2, a grab 5 units right of the
            // centre is stored as 10.
            s = Vector3::Distance(a, b);
        }
        grabOffset_ = (axis() == 0 ? inHandle.x - centre.x : inHandle.y - centre.y) * s;
        // Grabbing the handle leaves the value as it is until the pointer drags.
        return;
    }
    SetFromPointer(screen);
}

void Slider::OnUiDrag(Vector2 screen) {
    if (IsInteractable()) SetFromPointer(screen);
}

// Reflect binds value_ directly, so data may hold a number outside the limits; it is constrained
// here without an event.
void Slider::OnCreate() { value_ = Constrain(value_); }

void Slider::OnActivate() {
    Selectable::OnActivate();
    UpdateVisuals();
}

void Slider::ValidateData(DataCheck& check) const {
    if (minValue_ > maxValue_) check.Fail("minValue", "is above maxValue");
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.base<Selectable>()
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction)
        .field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("value", &Slider::value_)
        .field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace tc
