#pragma once
// AudioDevice on SDL_mixer: one mixer channel per voice, chunks cached by clip path.
#include <memory>

#include "platform/audio/AudioDevice.h"

namespace tc {

class SdlMixerDevice : public AudioDevice {
public:
    // Null when no audio device can be opened (the game goes on silent).
    static std::unique_ptr<SdlMixerDevice> Open(std::string& error);
    ~SdlMixerDevice() override;
    void Play(const AudioClip& clip, float volume, bool loop, int channel) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    void Pause(int channel, bool paused) override;
    void PauseAll(bool paused) override;

private:
    SdlMixerDevice();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tc
