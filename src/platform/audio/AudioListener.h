#pragma once
// The ear of the scene and the global audio switches. pause freezes every voice
// (and the clocks that end them) until it is cleared; volume scales all of them.
// Both belong to the running engine and start as false and 1 with each engine.
// The component itself carries nothing: scenes may hold one on their camera.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace tc {

class AudioListener : public Component {
public:
    static bool pause();
    static void set_pause(bool paused);
    static float volume();
    static void set_volume(float v);  // clamped to 0..1

    static void Reflect(TypeBuilder<AudioListener>& t) {}
};

}  // namespace tc
