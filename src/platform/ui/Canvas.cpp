/*
 * Maps points between a canvas's world space and viewport pixels, and keeps a root screen-space
 * canvas stretched over the viewport. Render mode, projection camera and scale are read from the
 * outermost canvas, so a nested canvas follows its root whatever its own fields say. FitToScreen
 * gathers screen size, scale and camera placement into a Fit and writes the rectangle only when
 * that differs from the last one, but syncs the tree below on every call.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Trace.h"
#include "platform/core/Reflection.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tc {

// Climbs to the very top instead of stopping at the first canvas met, so the last match wins: from
// C inside B inside A the result is A. Inactive or disabled canvases on the way count too.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* g = gameObject().parentObject(); g; g = g->parentObject())
        if (auto* c = g->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform& Canvas::rectTransform() const {
    auto* rt = RectTransform::Of(&transform());
    if (!rt) throw EngineError("Canvas on '" + gameObject().HierarchyPath() + "' needs a RectTransform");
    return *rt;
}

float Canvas::scaleFactor() const {
    // Only a scaler on the root counts; one on a nested canvas has no effect here.
    const Canvas* root = rootCanvas();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (auto* s = root->GetComponent<CanvasScaler>()) return s->ScaleFor(w, h);
    return CanvasScaler::DefaultScaleFor(w, h);
}

// Null means that world space already is viewport pixels, and both conversions below then pass x
// and y straight through. Only WorldSpace falls back to the main camera.
const Camera* Canvas::ProjectionCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->worldCamera ? root->worldCamera.get() : nullptr;
        case RenderMode::WorldSpace: return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (const Camera* cam = ProjectionCamera()) return Vector2(cam->WorldToScreenPoint(world));
    return {world.x, world.y};
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    const Camera* cam = ProjectionCamera();
    if (!cam) return {screen.x, screen.y, 0};
    // The point on the canvas plane: its distance along the view from the camera.
    const Canvas* root = rootCanvas();
    float depth = cam->WorldToScreenPoint(root->transform().position()).z;
    return cam->ScreenToWorldPoint({screen.x, screen.y, depth});
}

void Canvas::FitToScreen() {
    RectTransform& rt = rectTransform();
    if (isRootCanvas() && renderMode != RenderMode::WorldSpace) {
        float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        float scale = scaleFactor();
        // Without a camera one world unit is one pixel, so the centre of a 1080 x 1920 screen is
        // (540, 960).
        Vector3 origin{w / 2, h / 2, 0};
        float worldPerPixel = 1;
        Quaternion rotation = Quaternion::identity();
        if (const Camera* cam = ProjectionCamera()) {
            origin = cam->ScreenToWorldPoint({w / 2, h / 2, planeDistance});
            // The neighbouring pixel at the same depth: its distance from origin is the world size
            // of one pixel there.
            Vector3 right = cam->ScreenToWorldPoint({w / 2 + 1, h / 2, planeDistance});
            worldPerPixel = Vector3::Distance(origin, right);
            // A zero here would collapse the canvas to zero scale.
            if (worldPerPixel <= 0) worldPerPixel = 1;
            rotation = cam->transform().rotation();
        }
        // Size times scale gives back the viewport: 540 x 960 at scale 0.5 is 1080 x 1920 canvas
        // units.
        const Vector2 size{w / scale, h / scale};
        Fit fit{w, h, scale, worldPerPixel, origin, rotation, rt.changeStamp()};
        // Asked every frame: the setters (each a re-anchoring) run only when the screen,
        // the camera or the rectangle itself moved since the last fit.
        const bool same = fit == lastFit_ && rt.anchorMin() == Vector2{0, 0} && rt.anchorMax() == Vector2{0, 0} &&
                          rt.pivot() == Vector2{0.5f, 0.5f} && rt.sizeDelta() == size;
        if (!same) {
            rt.set_anchorMin({0, 0});
            rt.set_anchorMax({0, 0});
            rt.set_pivot({0.5f, 0.5f});
            rt.set_sizeDelta(size);
            rt.set_localRotation(rotation);
            rt.set_localScale({scale * worldPerPixel, scale * worldPerPixel, 1});
            // A root has no parent rectangle: its anchored position is its position.
            rt.set_anchoredPosition({origin.x, origin.y});
            // Read back after the anchored position is set, so that writing the depth keeps the x
            // and y just placed.
            Vector3 lp = rt.localPosition();
            rt.set_localPosition({lp.x, lp.y, origin.z});
            // Taken again after the setters: the next frame compares with the stamp they left, and
            // the one read before them could look like an outside change.
            fit.stamp = rt.changeStamp();
            lastFit_ = fit;
        }
    }
    // Also runs for nested and world-space canvases and when the fit was skipped, since rectangles
    // below may have changed on their own.
    rt.SyncTree();
}

void Canvas::OnCreate() { UiSystem::Ensure(); }

void Canvas::OnActivate() {
    Trace::Event("screen", {{"name", gameObject().name()}, {"shown", true}});
}

void Canvas::OnDeactivate() { Trace::Event("screen", {{"name", gameObject().name()}, {"shown", false}}); }

// Reports in the data what rectTransform() would otherwise throw about at run time; with no owning
// object there is nothing to check.
void Canvas::ValidateData(DataCheck& check) const {
    auto go = gameObjectRef();
    if (go.get() && !RectTransform::Of(&go->transform()))
        check.Fail("rect", "a Canvas needs a user-interface object (a `rect`)");
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("planeDistance", &Canvas::planeDistance)
        .field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace tc
