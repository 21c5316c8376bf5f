#pragma once
// The root of a user interface. A screen-space canvas covers the viewport: its
// rectangle is the screen in canvas units (reference pixels under the scaler) and
// its world space is viewport pixels (ScreenSpaceOverlay), or the camera's world
// plane planeDistance in front of worldCamera (ScreenSpaceCamera; without a camera
// it is laid out like an overlay). A WorldSpace canvas keeps its own transform and
// is seen through worldCamera, or the main camera.
//
// Canvases draw and take the pointer by sortingOrder (higher on top); equal orders
// keep hierarchy order. Showing or hiding the object writes the trace event
// `screen` {name, shown}.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/graphics/Camera.h"
#include "platform/reflect/EnumNames.h"

namespace tc {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
inline const EnumNames<RenderMode>& NamesOf(RenderMode) {
    static const EnumNames<RenderMode> n{"RenderMode", {
        {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}, {"WorldSpace", RenderMode::WorldSpace}
    }};
    return n;
}

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;  // world units in front of worldCamera (ScreenSpaceCamera)
    int sortingOrder = 0;

    // The outermost canvas this one sits in (itself for a root canvas).
    Canvas* rootCanvas() const;
    bool isRootCanvas() const { return rootCanvas() == this; }
    // Viewport pixels per canvas unit (from the CanvasScaler of the root canvas).
    float scaleFactor() const;
    RectTransform& rectTransform() const;  // throws when the object has a plain Transform

    // World space of this canvas to viewport pixels and back.
    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;

    // Places a root screen-space canvas over the viewport (size, position, scale)
    // and syncs every rectangle below it. The UI runs it each frame.
    void FitToScreen();

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<Canvas>& t);

private:
    const Camera* ProjectionCamera() const;

    // What the last fit placed the rectangle from, and its transform's stamp after
    // it: a frame that finds all of it the same has nothing to place.
    struct Fit {
        float width = 0, height = 0, scale = 0, worldPerPixel = 0;
        Vector3 origin{};
        Quaternion rotation{};
        std::uint64_t stamp = 0;  // 0: never fitted
        bool operator==(const Fit&) const = default;
    };
    Fit lastFit_;
};

}  // namespace tc
