#include "app/BackKey.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/graphics/Animator.h"
#include "platform/core/Reflection.h"

namespace tc::app {
namespace {

// The first live, active component registered under `type`.
Component* Live(const char* type) {
    const TypeInfo* t = Registry::Find(type);
    if (!t) return nullptr;
    for (Component* c : Engine::Current().liveComponents())
        if (c && !c->destroyed() && c->isActiveAndEnabled() && c->type().IsA(*t)) return c;
    return nullptr;
}

nlohmann::json Field(Component* c, const char* name) {
    const FieldInfo* f = c->type().FindField(name);
    return f ? FieldToJson(*f, *c) : nlohmann::json();
}

void Call(Component* c, const char* method) {
    const MethodInfo* m = c->type().FindMethod(method, Arg{});
    if (!m) {
        Log::Warning(std::string("back key: ") + c->type().name + " has no " + method);
        return;
    }
    Engine::Guard(c, method, [&] { m->invoke(*c, Arg{}); });
}

// A panel that animates open and closed (the settings panel) and shows now.
Animator* OpenPanel() {
    for (Component* c : Engine::Current().liveComponents()) {
        auto* a = dynamic_cast<Animator*>(c);
        if (a && !a->destroyed() && a->isActiveAndEnabled() && a->GetCurrentState() == "Open" && a->controller &&
            a->controller->states.count("Closed"))
            return a;
    }
    return nullptr;
}

}  // namespace

void OnBackKey() {
    if (Component* level = Live("GameManager")) {
        Component* screens = Live("GP_UI_Manager");
        if (!screens) return;
        bool halted = Field(level, "IsGamePlayHalted") == true;
        if (Time::timeScale() == 0)
            Call(screens, "Resume");
        else if (!halted)  // a finished level shows its own panel
            Call(screens, "Paused");
        return;
    }
    if (Component* menu = Live("MenuUI_Manager")) {
        // The panel lies over every screen of the menu: it closes first, as its close button would.
        if (Animator* panel = OpenPanel()) {
            panel->Play("Closed");
            return;
        }
        nlohmann::json stack = Field(menu, "temp");
        bool shopOpen = Field(menu, "isShopOpen") == true;
        if ((stack.is_array() && stack.size() >= 2) || shopOpen) Call(menu, "BackBtnPressed");
    }
}

}  // namespace tc::app
