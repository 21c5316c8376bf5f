#include "persistence/General_Manager.h"

#include "platform/core/GameObject.h"

namespace tc {

Ref<General_Manager> General_Manager::Instance;

void General_Manager::OnCreate() {
    if (Instance && Instance.get() != this) {
        Destroy(&gameObject());
        return;
    }
    Instance = Ref<General_Manager>(this);
    if (!gameObject().parentObject()) KeepAcrossLoads(gameObject());
}

void General_Manager::Reflect(TypeBuilder<General_Manager>& t) {
    t.field("apkNumber", &General_Manager::apkNumber)
        .field("currentLevelNo", &General_Manager::currentLevelNo)
        .field("ShowDailyRewardOnStart", &General_Manager::ShowDailyRewardOnStart)
        .runtime("isNextPressed", &General_Manager::isNextPressed);
}

}  // namespace tc
