/*
 * Keeps two records of what it is told to play: the running voices by channel, which later calls
 * change or remove, and a bounded history of how each play started.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include "platform/audio/AudioClip.h"

namespace tc {

void RecordingAudioDevice::Play(const AudioClip& clip, float volume, bool loop, int channel) {
    Voice v{clip.path, volume, loop, false, channel};
    voices_[channel] = v;
    // The history holds its own copy, so later volume and pause changes leave it as it was at the
    // start.
    history_.push_back(v);
    if (history_.size() > kHistory) history_.pop_front();
}

// Nothing here ends a voice by time, so it stays listed until this call.
void RecordingAudioDevice::Stop(int channel) { voices_.erase(channel); }

void RecordingAudioDevice::SetVolume(int channel, float volume) {
    if (auto it = voices_.find(channel); it != voices_.end()) it->second.volume = volume;
}

void RecordingAudioDevice::Pause(int channel, bool paused) {
    if (auto it = voices_.find(channel); it != voices_.end()) it->second.paused = paused;
}

}  // namespace tc
