#include "platform/ui/RegisterUiTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayLook.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tc {

void RegisterUiTypes() {
    RegisterCameraType();

    Registry::AddEnum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
    Registry::AddEnum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    Registry::AddEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                                 {"UpperCenter", 1},
                                                 {"UpperRight", 2},
                                                 {"MiddleLeft", 3},
                                                 {"MiddleCenter", 4},
                                                 {"MiddleRight", 5},
                                                 {"LowerLeft", 6},
                                                 {"LowerCenter", 7},
                                                 {"LowerRight", 8}});
    Registry::AddEnum<ImageType>("ImageType", {{"Simple", 0}, {"Filled", 3}});
    Registry::AddEnum<FillMethod>("FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 4}});
    Registry::AddEnum<Transition>("Transition", {{"None", 0}, {"ColorTint", 1}});
    Registry::AddEnum<SliderDirection>("SliderDirection",
                                       {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    Registry::AddRecord<RectOffset>("RectOffset");
    Registry::AddRecord<ColorBlock>("ColorBlock");
    Registry::AddRecord<OverlayLook>("OverlayLook");

    Registry::AddComponent<RectTransform>("RectTransform");
    Registry::AddComponent<Canvas>("Canvas");
    Registry::AddComponent<CanvasScaler>("CanvasScaler");
    // Abstract in use: only its kinds are placed in data.
    Registry::AddComponent<Graphic>("Graphic").create = nullptr;
    Registry::AddComponent<Image>("Image");
    Registry::AddComponent<Text>("Text");
    Registry::AddComponent<Selectable>("Selectable").create = nullptr;
    Registry::AddComponent<Button>("Button");
    Registry::AddComponent<Slider>("Slider");
    Registry::AddComponent<ScrollRect>("ScrollRect");
    Registry::AddComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
}

}  // namespace tc
