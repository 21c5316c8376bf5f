/*
 * Holds one engine's audio clock and the list of sources that have voices. The constructor hooks
 * Update into the render phase; AudioSource::Start enters sources through Track, and Update drops
 * them once they are gone or silent.
 */
#include "platform/audio/detail/AudioSystem.h"

#include <atomic>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Time.h"

namespace tc {
namespace {
EngineLocal<AudioSystem> gAudio;
}

AudioSystem::AudioSystem(Engine& e) {
    e.AddPhaseHook(Phase::Render, [this] { Update(); });
}

AudioSystem::~AudioSystem() {
    // Sources normally stop on their own destruction; whatever is left goes silent
    // with the engine, and the next engine starts unpaused.
    for (auto& w : sources_)
        if (auto s = std::static_pointer_cast<AudioSource>(w.lock())) s->StopAll();
    if (paused_) AudioDevice::Get().PauseAll(false);
}

AudioSystem* AudioSystem::Current() { return gAudio.Get(); }
AudioSystem* AudioSystem::Find() { return gAudio.Find(); }

int AudioSystem::NewChannel() {
    // The counter outlives engines, so a new one does not reuse a channel id that the device may
    // still know.
    static std::atomic<int> next{1};
    return next++;
}

// Paused at 5 and resumed at 8, the clock reads 7 when the game time is 10.
double AudioSystem::Clock() const { return (paused_ ? pausedAt_ : Time::time()) - pausedFor_; }

void AudioSystem::SetPaused(bool p) {
    // Setting the same state twice must change nothing: a second pause would overwrite pausedAt_,
    // and a second resume would add the same gap again.
    if (p == paused_) return;
    if (p)
        pausedAt_ = Time::time();
    else
        pausedFor_ += Time::time() - pausedAt_;
    paused_ = p;
    AudioDevice::Get().PauseAll(p);
}

void AudioSystem::Track(AudioSource& s) {
    // Two weak pointers with neither ordered before the other share one owner, so this finds a
    // source already in the list without locking any entry.
    auto self = s.weak_from_this();
    for (auto& w : sources_)
        if (!w.owner_before(self) && !self.owner_before(w)) return;
    sources_.push_back(self);
}

void AudioSystem::Update() {
    std::erase_if(sources_, [](const std::weak_ptr<Object>& w) {
        // The lock keeps the source alive while it updates; the list itself holds only weak
        // pointers and does not prolong its life.
        auto s = std::static_pointer_cast<AudioSource>(w.lock());
        return !s || !s->Update();
    });
}

}  // namespace tc
