/*
 * Makes SoundManager known to the registry under its own name.
 */
#include "audio/GameAudioTypes.h"

#include "audio/SoundManager.h"

namespace tc {

void RegisterGameAudioTypes() { Registry::AddComponent<SoundManager>("SoundManager"); }

}  // namespace tc
