#pragma once
// The game's one persistent data controller: it lives for the whole run (kept
// across scene loads; a later duplicate destroys its own object) and holds the
// values passed between the menu and the gameplay scene.
#include "platform/core/Component.h"
#include "platform/reflect/TypeRegistry.h"

namespace tc {

class General_Manager : public Component {
public:
    static Ref<General_Manager> Instance;

    int apkNumber = 0;
    int currentLevelNo = 0;  // zero-based index of the chosen level; not saved
    bool ShowDailyRewardOnStart = false;
    bool isNextPressed = false;

    void OnCreate() override;
    static void Reflect(TypeBuilder<General_Manager>& t);
};

}  // namespace tc
