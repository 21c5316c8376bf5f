#pragma once
// Internal: the audio state of one engine: the listener switches, the audio clock
// (scaled seconds that stop while the listener is paused) and the sources that have
// voices, updated at the frame's render-and-audio step.
#include <memory>
#include <vector>

namespace tc {

class AudioSource;
class Engine;
class Object;

class AudioSystem {
public:
    explicit AudioSystem(Engine& e);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();  // made on first use; null without an engine
    static AudioSystem* Find();     // never makes it
    static int NewChannel();        // unique for the process

    double Clock() const;
    bool paused() const { return paused_; }
    void SetPaused(bool p);
    float volume = 1;

    void Track(AudioSource& s);
    void Update();

private:
    std::vector<std::weak_ptr<Object>> sources_;
    bool paused_ = false;
    double pausedAt_ = 0, pausedFor_ = 0;
};

}  // namespace tc
