/*
 * Each source keeps a list of its voices and steers the audio device from it. Play and PlayOneShot
 * both go through Start, which fixes a voice's end on the source's own clock, starts it on the
 * device and has AudioSystem track the source. Update then retires voices whose end has come and
 * passes on volume changes. Stopping, deactivation and destruction all end in StopAll.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/detail/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace tc {
namespace {
double SystemClock() {
    AudioSystem* a = AudioSystem::Find();
    return a ? a->Clock() : 0;
}
}  // namespace

AudioSource::~AudioSource() { StopAll(); }

// A source paused at 10 and resumed at 14 has pausedFor_ = 4, so at 15 its clock reads 11. The end
// times of its voices therefore stay valid across a pause without being rewritten.
double AudioSource::Clock() const { return (paused_ ? pausedAt_ : SystemClock()) - pausedFor_; }

bool AudioSource::Ended(const Voice& v) const { return !v.looping && Clock() >= v.end; }

// The one-shot scale has no upper limit of its own, so 1.6 on a volume of 0.5 gives 0.8; only the
// product is capped at 1.
float AudioSource::Level(const Voice& v) const {
    float level = std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, v.scale) * AudioListener::volume();
    return level >= 0 ? std::min(level, 1.0f) : 0.0f;  // NaN is silent
}

float AudioSource::Audible(const Voice& v) const { return mute ? 0.0f : Level(v); }

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("Can not play a disabled audio source (" + DescribeForLog() + ")");
    return false;
}

void AudioSource::Start(const AudioClip& c, float scale, bool main) {
    AudioSystem* sys = AudioSystem::Current();
    if (!sys) return;
    Voice v;
    v.channel = AudioSystem::NewChannel();
    v.main = main;
    // One-shots never loop, even on a looping source.
    v.looping = main && loop;
    v.scale = scale;
    float speed = std::fabs(pitch);
    // A 3 second clip at pitch -1.5 ends 2 seconds from now. The end is fixed here, so a later
    // change of pitch does not move it.
    v.end = Clock() + (speed > 0 ? c.length / speed : std::numeric_limits<double>::infinity());
    v.sent = Audible(v);
    AudioDevice& dev = AudioDevice::Get();
    dev.Play(c, v.sent, v.looping, v.channel);
    // Reached by a one-shot on a paused source: it waits with the other voices until UnPause. Play
    // has already lifted the pause.
    if (paused_) dev.Pause(v.channel, true);
    voices_.push_back(v);
    sys->Track(*this);
    // Six decimals: the trace reads 0.4, not the float's 0.4000000059604645.
    double level = std::round(static_cast<double>(Level(v)) * 1e6) / 1e6;
    Trace::Event("sound", {{"clip", c.path}, {"volume", level}, {"muted", mute}});
}

void AudioSource::Play() {
    if (!clip || !CanPlay()) return;
    // Without this the new voice would start paused. It also resumes one-shots that were paused
    // with the source.
    UnPause();
    auto main = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.main; });
    // Only the earlier main voice is replaced; one-shots play on.
    if (main != voices_.end()) {
        AudioDevice::Get().Stop(main->channel);
        voices_.erase(main);
    }
    Start(*clip, 1, true);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!shot) {
        Log::Warning("PlayOneShot was called with a null AudioClip (" + DescribeForLog() + ")");
        return;
    }
    if (CanPlay()) Start(*shot, volumeScale, false);
}

void AudioSource::Stop() { StopAll(); }

void AudioSource::StopAll() {
    // With no voices the device is not touched, so the repeated calls from OnDeactivate, OnDestroy
    // and the destructor cost nothing.
    if (voices_.empty()) return;
    AudioDevice& dev = AudioDevice::Get();
    for (const Voice& v : voices_) dev.Stop(v.channel);
    voices_.clear();
    // No voice is left whose end depends on the clock, so the pause is dropped without being added
    // to pausedFor_.
    paused_ = false;
}

void AudioSource::Pause() {
    // A second Pause must not move pausedAt_, or the time since the first one would count as
    // played. A silent source does not enter the paused state.
    if (paused_ || voices_.empty()) return;
    pausedAt_ = SystemClock();
    paused_ = true;
    for (const Voice& v : voices_) AudioDevice::Get().Pause(v.channel, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    pausedFor_ += SystemClock() - pausedAt_;
    paused_ = false;
    for (const Voice& v : voices_) AudioDevice::Get().Pause(v.channel, false);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    // Ended is checked here because a voice stays in the list after its end until the next Update.
    return std::any_of(voices_.begin(), voices_.end(), [this](const Voice& v) { return v.main && !Ended(v); });
}

// Returning false makes AudioSystem drop the source from its list; the next Start adds it again.
bool AudioSource::Update() {
    AudioDevice& dev = AudioDevice::Get();
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (Ended(*it)) {
            dev.Stop(it->channel);
            it = voices_.erase(it);
            continue;
        }
        float a = Audible(*it);
        // A muted voice gets volume 0 but keeps running, so unmuting brings it back at its current
        // position. Comparing with the last value sent spares the device a call per voice and
        // frame.
        if (a != it->sent) {
            dev.SetVolume(it->channel, a);
            it->sent = a;
        }
        ++it;
    }
    return !voices_.empty();
}

void AudioSource::OnActivate() {
    if (playOnAwake && clip) Play();
}
void AudioSource::OnDeactivate() { StopAll(); }
void AudioSource::OnDestroy() { StopAll(); }

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("pitch", &AudioSource::pitch)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("Pause", &AudioSource::Pause)
        .method("UnPause", &AudioSource::UnPause);
}

}  // namespace tc
