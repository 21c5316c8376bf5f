#include "audio/AudioTypes.h"

#include "audio/SoundManager.h"

namespace tc {

void RegisterAudioTypes() { Registry::AddComponent<SoundManager>("SoundManager"); }

}  // namespace tc
