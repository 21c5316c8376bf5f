/*
 * Waits out a set delay in a routine begun on the first frame, then starts an asynchronous scene
 * load.
 */
#include "screens/Splash.h"

namespace tc {

void Splash::OnFirstFrame() { StartRoutine(LoadScene(1), "LoadScene"); }

Routine Splash::LoadScene(int sceneNo) {
    co_await WaitForSeconds(delayForSceneLoad);
    asyncOperation = SceneManager::LoadSceneAsync(sceneNo);
}

void Splash::Reflect(TypeBuilder<Splash>& t) { t.field("delayForSceneLoad", &Splash::delayForSceneLoad); }

}  // namespace tc
