#pragma once
// The scene's two audio channels, music and effects, with their stored volumes and
// mutes ("MusicVolume", "SfxVolume", "MusicMute", "SfxMute" in the preference
// store, shared by the menu's and the gameplay scene's manager), and every effect
// the game asks for, as one-shots on the effects source. The manager never starts
// or stops the music: the scene configures its playback; this sets volume and mute.
//
// The settings panel's volume sliders call the handlers from data,
//   {"type": "Slider", "onValueChanged": [{"target": "#sound", "method": "ChangeMusicVolume"}]}
// and, when assigned to musicSlider and sfxSlider, open at the stored volumes (at
// 0.1 for a muted channel, where a slider pulled to its bottom leaves it).
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace tc {

class AudioClip;
class AudioSource;
class Slider;

class SoundManager : public Component {
public:
    Ref<AudioSource> music_Source;
    Ref<AudioSource> sfx_Source;
    std::vector<std::shared_ptr<AudioClip>> StepComplete_Clips;
    std::vector<std::shared_ptr<AudioClip>> LevelComplete_Clips;
    std::vector<std::shared_ptr<AudioClip>> pain_Clips;
    std::shared_ptr<AudioClip> Complete_sound;
    std::shared_ptr<AudioClip> Fail_sound;
    std::shared_ptr<AudioClip> ButtonClick_sound;
    std::shared_ptr<AudioClip> tick_sound;
    std::shared_ptr<AudioClip> taskComplete_sound;
    std::shared_ptr<AudioClip> Welcome_Clip;
    float music_volume = 0;
    float sfx_volume = 0;  // the volume scale of every effect
    bool isMute_sfx = false;
    // Settings-panel switches; each pair is assigned both or neither.
    Ref<GameObject> musicOn, musicOff, sfxOn, sfxOff;
    Ref<Slider> musicSlider, sfxSlider;  // optional
    int total_SC_sounds = 0;
    int total_LC_sounds = 0;
    int total_pain_sounds = 0;
    std::optional<WaitForSeconds> waitForTick;  // 0.25 s between ticks

    // Slider handlers: a value below 0.1 mutes the channel and puts the slider at 0.1.
    void ChangeSoundVolume(Slider& slider);
    void ChangeMusicVolume(Slider& slider);
    void MuteMusic();
    void UnMuteMusic();
    void MuteSfx();
    void UnMuteSfx();
    void PlayRandomStepCompleteSound();
    void PlayRandomLevelCompleteSound();
    void PlayRandomPainSound();
    void PlayButtonClickSound();
    void PlayCompleteSound();
    void PlayTaskCompleteSound();
    void PlayFailSound();
    void PlayWelcomeSfx();
    void PlayTickMarkSounOnComplete();  // five ticks, 0.25 s apart (scaled time)
    void SetMusicVolume();
    void SetSfxVolume();

    void OnCreate() override;
    void OnFirstFrame() override;
    static void Reflect(TypeBuilder<SoundManager>& t);

private:
    Routine PlayTickSound();
    void ChangeVolume(Slider& slider, const char* muteKey, const char* volumeKey, void (SoundManager::*apply)());
    void PlayRandomOf(const std::vector<std::shared_ptr<AudioClip>>& pool, int count);
    void PlayAtStoredVolume(const std::shared_ptr<AudioClip>& clip);
    void PlayAtCurrentVolume(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace tc
