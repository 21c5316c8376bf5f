#pragma once
// The scene's two audio channels, music and effects, with their stored volumes and
// mutes ("MusicVolume", "SfxVolume", "MusicMute", "SfxMute" in the preference
// store), and every effect the game asks for, as one-shots on the effects source.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/TypeRegistry.h"

namespace tc {

class AudioClip;
class AudioSource;

class SoundManager : public Component {
public:
    Ref<AudioSource> music_Source;
    Ref<AudioSource> sfx_Source;
    std::vector<std::shared_ptr<AudioClip>> StepComplete_Clips;
    std::vector<std::shared_ptr<AudioClip>> LevelComplete_Clips;
    std::vector<std::shared_ptr<AudioClip>> pain_Clips;
    std::shared_ptr<AudioClip> ButtonClick_sound;
    float music_volume = 0;
    float sfx_volume = 0;
    bool isMute_sfx = false;
    int total_SC_sounds = 0;
    int total_LC_sounds = 0;
    int total_pain_sounds = 0;

    void MuteSfx();
    void UnMuteSfx();
    void MuteMusic();
    void UnMuteMusic();
    void PlayRandomStepCompleteSound();
    void PlayRandomLevelCompleteSound();
    void PlayRandomPainSound();
    void PlayButtonClickSound();
    void SetMusicVolume();
    void SetSfxVolume();

    void OnCreate() override;
    void OnFirstFrame() override;
    static void Reflect(TypeBuilder<SoundManager>& t);

private:
    void PlayRandomOf(const std::vector<std::shared_ptr<AudioClip>>& pool, int count);
};

}  // namespace tc
