#pragma once
// Registers the user-interface component types, records and enums by their data
// names (RectTransform, Canvas, CanvasScaler, Image, Text, Button, Slider,
// ScrollRect, HorizontalLayoutGroup, ...). Needs Transform registered; safe to
// call more than once.
namespace tc {

void RegisterUiTypes();

}  // namespace tc
