#pragma once
// A fresh engine with the UI types registered, a 1080 x 1920 viewport (scale 1 to
// the reference) and helpers that build small canvases in code.
#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiTypes.h"
#include "support/EngineTest.h"

namespace tc::test {

// Records the fields ValidateData rejects.
struct RecordingCheck : Component::DataCheck {
    std::vector<std::string> fields;
    void Fail(const std::string& field, const std::string&) override { fields.push_back(field); }
};

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterUiTypes();
        Screen::Set(1080, 1920);
    }

    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* g = MakeRect(nullptr, name, {0, 0}, {0, 0});
        g->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return g;
    }
    // A rectangle under parent, anchored at the parent's centre.
    GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
        auto rt = std::make_shared<RectTransform>();
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(pos);
        auto obj = GameObject::CreateDetached(name, rt);
        return GameObject::Attach(obj, engine->activeScene(), parent ? &parent->transform() : nullptr).get();
    }
    static RectTransform& Rt(GameObject* g) { return static_cast<RectTransform&>(g->transform()); }

    // The centre of the reference screen, where a centred rectangle sits.
    static constexpr Vector2 kCentre{540, 960};

    void Tap(Vector2 at) {
        Input::PointerDown(at);
        Frames(1);
        Input::PointerUp(at);
        Frames(1);
    }
    void Drag(Vector2 from, Vector2 to, int steps = 5) {
        Input::PointerDown(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            Frames(1);
        }
        Input::PointerUp(to);
        Frames(1);
    }
};

}  // namespace tc::test
