/*
 * Makes the UI types known to the reflection registry in one call: the camera type first, then
 * enums, plain records and components. Records and components are registered under the string
 * given here, which is separate from the C++ name.
 */
#include "platform/ui/RegisterUiTypes.h"

#include "platform/core/Reflection.h"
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

    Registry::AddEnum<RenderMode>();
    Registry::AddEnum<ScaleMode>();
    Registry::AddEnum<TextAnchor>();
    Registry::AddEnum<ImageType>();
    Registry::AddEnum<FillMethod>();
    Registry::AddEnum<Transition>();
    Registry::AddEnum<SliderDirection>();
    // Records are value types held inside other data, such as padding or a look, and not
    // components placed on an object.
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
    // Treated as Graphic is: the type stays registered, but without a create function.
    Registry::AddComponent<Selectable>("Selectable").create = nullptr;
    Registry::AddComponent<Button>("Button");
    Registry::AddComponent<Slider>("Slider");
    Registry::AddComponent<ScrollRect>("ScrollRect");
    Registry::AddComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
}

}  // namespace tc
