#pragma once
// Reports level starts, wins and losses ("Ent_S_", "Ent_C_", "Ent_F_" + level
// number) to the analytics service. It lives for the whole run (kept across scene
// loads; a later duplicate destroys its own object) and drops events sent before
// the client is ready.
#include <atomic>
#include <string>

#include "platform/core/PerEngine.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace tc {

class FBAManager : public Component {
public:
    static PerEngine<Ref<FBAManager>> Instance;

    // Written once, false to true, by the client's start-up; read on the main thread.
    std::atomic<bool> analyticsInitialized{false};

    void SelectContent(std::string eve);

    void OnCreate() override;
    void OnFirstFrame() override;
    static void Reflect(TypeBuilder<FBAManager>& t);

private:
    void InitializeAnalytics();
};

}  // namespace tc
