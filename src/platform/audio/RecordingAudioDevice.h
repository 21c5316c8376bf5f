#pragma once
// The device of headless runs and tests: plays nothing, keeps what would play.
#include <deque>
#include <map>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace tc {

class RecordingAudioDevice : public AudioDevice {
public:
    struct Voice {
        std::string clip;  // resource path
        float volume = 0;
        bool loop = false;
        bool paused = false;  // by its own Pause (not by PauseAll)
        int channel = 0;
    };
    static constexpr size_t kHistory = 1024;  // plays kept, the oldest dropped first

    void Play(const AudioClip& clip, float volume, bool loop, int channel) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    void Pause(int channel, bool paused) override;
    void PauseAll(bool paused) override { allPaused_ = paused; }

    // Voices started and not stopped, by channel.
    const std::map<int, Voice>& voices() const { return voices_; }
    // Every play as it started, oldest first.
    const std::deque<Voice>& history() const { return history_; }
    bool allPaused() const { return allPaused_; }

private:
    std::map<int, Voice> voices_;
    std::deque<Voice> history_;
    bool allPaused_ = false;
};

}  // namespace tc
