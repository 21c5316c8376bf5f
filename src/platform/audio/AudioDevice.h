#pragma once
// What plays sound: the engine's side of an audio backend. Each voice has a channel
// id chosen by the engine (unique per process); volumes are final, 0 to 1, with the
// source's volume and mute, the one-shot's scale and the listener volume applied.
// The default device is a RecordingAudioDevice; the SDL backend installs its mixer.
//
// Checklist for a backend: a voice started while all are paused starts paused;
// Stop, SetVolume and Pause on a channel that has finished or never existed do
// nothing; a voice that is not looping ends by itself at the end of its clip.
#include <memory>

namespace tc {

class AudioClip;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(const AudioClip& clip, float volume, bool loop, int channel) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void Pause(int channel, bool paused) = 0;
    virtual void PauseAll(bool paused) = 0;

    // The installed device (made on first use). Set(null) installs a fresh recorder.
    static AudioDevice& Get();
    static void Set(std::unique_ptr<AudioDevice> device);
};

}  // namespace tc
