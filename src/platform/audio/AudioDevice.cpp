/*
 * Keeps the process's one audio device in a function-local static, which Get fills when it finds
 * it empty.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/RecordingAudioDevice.h"

namespace tc {
namespace {
std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> d;
    return d;
}
}  // namespace

AudioDevice& AudioDevice::Get() {
    auto& d = Slot();
    if (!d) d = std::make_unique<RecordingAudioDevice>();
    return *d;
}

// The previous device is destroyed here, so references taken from an earlier Get() must not be
// kept across this call.
void AudioDevice::Set(std::unique_ptr<AudioDevice> device) { Slot() = std::move(device); }

}  // namespace tc
