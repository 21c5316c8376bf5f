#include "platform/ui/LayoutRebuilder.h"

#include "platform/core/Engine.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace tc {

namespace {
void Rebuild(GameObject& g) {
    if (!g.activeInHierarchy()) return;
    for (auto* l : g.GetComponents<HorizontalLayoutGroup>())
        if (l->isActiveAndEnabled()) l->SetLayoutHorizontal();
    for (auto& ch : g.children()) Rebuild(*ch);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root.gameObject()); }

void LayoutRebuilder::RebuildDirty() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    // Creation order puts parents first, so an outer row settles before inner ones.
    e->ForEachObjectOfType<HorizontalLayoutGroup>([](HorizontalLayoutGroup* l) { l->RebuildIfNeeded(); });
}

}  // namespace tc
