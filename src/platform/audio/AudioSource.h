#pragma once
// Plays clips on the audio device. Play() runs the source's clip (restarting it),
// PlayOneShot() overlaps short clips on top; both obey the source's volume and mute
// as they change, and stop when the source stops or its object becomes inactive.
// A non-looping clip runs out after length / |pitch| seconds of scaled time that
// does not count while the source or the listener is paused. Every play and
// one-shot writes a trace event "sound" {clip, volume, muted}, the volume being the
// one the voice plays at unmuted.
//
//   source->PlayOneShot(click, 0.8f);   // plays at source->volume * 0.8
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace tc {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1 (clamped where it applies)
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;  // plays each time it becomes active
    float pitch = 1;          // speed; 0 never runs out

    ~AudioSource() override;

    void Play();
    void Stop();  // also the one-shots
    void Pause();
    void UnPause();
    // The clip started by Play() is running (not stopped, ended or paused by Pause).
    bool isPlaying() const;
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1);

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    friend class AudioSystem;
    struct Voice {
        int channel = 0;
        bool main = false;  // started by Play(), not a one-shot
        double end = 0;  // source clock; ignored when looping
        bool looping = false;
        float scale = 1;
        float sent = 0;  // volume last given to the device
    };
    bool CanPlay() const;
    void Start(const AudioClip& c, float scale, bool main);
    float Level(const Voice& v) const;    // volume unmuted, 0..1
    float Audible(const Voice& v) const;  // what the device should play at now
    double Clock() const;                 // audio clock less this source's pauses
    bool Ended(const Voice& v) const;
    // Per frame: ends finished voices, passes volume changes on. False once silent.
    bool Update();
    void StopAll();

    std::vector<Voice> voices_;
    bool paused_ = false;
    double pausedAt_ = 0, pausedFor_ = 0;  // audio clock seconds
};

}  // namespace tc
