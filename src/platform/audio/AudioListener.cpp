/*
 * Forwards the global switches to the running engine's AudioSystem. The getters use Find, so
 * asking creates nothing and falls back to false and 1; the setters use Current, which makes the
 * system if needed, and do nothing without an engine.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/detail/AudioSystem.h"

namespace tc {

bool AudioListener::pause() {
    AudioSystem* a = AudioSystem::Find();
    return a && a->paused();
}

void AudioListener::set_pause(bool paused) {
    if (AudioSystem* a = AudioSystem::Current()) a->SetPaused(paused);
}

float AudioListener::volume() {
    AudioSystem* a = AudioSystem::Find();
    return a ? a->volume : 1.0f;
}

void AudioListener::set_volume(float v) {
    // Voices take it at the next audio update.
    if (AudioSystem* a = AudioSystem::Current()) a->volume = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace tc
