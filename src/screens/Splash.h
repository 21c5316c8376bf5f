#pragma once
// The launch scene's way to the menu: after delayForSceneLoad seconds of game time
// it starts loading scene 1. The ad controller's start-up may load the menu first;
// this routine then ends with its scene.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/core/Reflection.h"

namespace tc {

class Splash : public Component {
public:
    float delayForSceneLoad = 0;
    std::shared_ptr<AsyncOperation> asyncOperation;  // kept, not read

    void OnFirstFrame() override;
    static void Reflect(TypeBuilder<Splash>& t);

private:
    Routine LoadScene(int sceneNo);
};

}  // namespace tc
