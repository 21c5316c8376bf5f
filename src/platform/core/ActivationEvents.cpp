/*
 * Passes the two activation hooks on to designer events, each invoked inside Engine::Guard under
 * the event's own name, and registers both events as reflected fields.
 */
#include "platform/core/ActivationEvents.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

namespace tc {

void ActivationEvents::OnActivate() {
    Engine::Guard(this, "onActivate", [&] { onActivate.Invoke(); });
}

void ActivationEvents::OnDeactivate() {
    Engine::Guard(this, "onDeactivate", [&] { onDeactivate.Invoke(); });
}

void ActivationEvents::Reflect(TypeBuilder<ActivationEvents>& t) {
    t.field("onActivate", &ActivationEvents::onActivate).field("onDeactivate", &ActivationEvents::onDeactivate);
}

}  // namespace tc
