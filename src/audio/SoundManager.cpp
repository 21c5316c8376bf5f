#include "audio/SoundManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/data/PlayerPrefs.h"

namespace tc {

void SoundManager::OnCreate() {
    if (!PlayerPrefs::HasKey("SfxVolume")) {
        PlayerPrefs::SetFloat("SfxVolume", 0.5f);
        PlayerPrefs::SetFloat("MusicVolume", 0.2f);
        PlayerPrefs::SetInt("MusicMute", 0);
        PlayerPrefs::SetInt("SfxMute", 0);
    }
    SetMusicVolume();
    SetSfxVolume();
}

void SoundManager::OnFirstFrame() {
    total_SC_sounds = static_cast<int>(StepComplete_Clips.size());
    total_LC_sounds = static_cast<int>(LevelComplete_Clips.size());
    total_pain_sounds = static_cast<int>(pain_Clips.size());
}

void SoundManager::SetMusicVolume() {
    music_volume = PlayerPrefs::GetFloat("MusicVolume");
    music_Source->volume = music_volume;
    if (PlayerPrefs::GetInt("MusicMute") == 1) {
        music_Source->mute = true;
        MuteMusic();
    } else {
        music_Source->mute = false;
        UnMuteMusic();
    }
}

void SoundManager::SetSfxVolume() {
    if (PlayerPrefs::GetInt("SfxMute") == 1) {
        sfx_Source->mute = true;
        MuteSfx();
    } else {
        sfx_Source->mute = false;
        sfx_volume = PlayerPrefs::GetFloat("SfxVolume");
        UnMuteSfx();
    }
}

void SoundManager::MuteMusic() {
    music_Source->mute = true;
    PlayerPrefs::SetInt("MusicMute", 1);
}

void SoundManager::UnMuteMusic() {
    music_Source->mute = false;
    PlayerPrefs::SetInt("MusicMute", 0);
}

void SoundManager::MuteSfx() {
    sfx_Source->mute = true;
    PlayerPrefs::SetInt("SfxMute", 1);
    isMute_sfx = true;
}

void SoundManager::UnMuteSfx() {
    sfx_Source->mute = false;
    PlayerPrefs::SetInt("SfxMute", 0);
    isMute_sfx = false;
}

// An empty pool plays nothing.
void SoundManager::PlayRandomOf(const std::vector<std::shared_ptr<AudioClip>>& pool, int count) {
    if (count <= 0 || pool.empty()) return;
    int r = Random::Range(0, count);
    sfx_volume = PlayerPrefs::GetFloat("SfxVolume");
    sfx_Source->PlayOneShot(pool.at(static_cast<size_t>(r)), sfx_volume);
}

void SoundManager::PlayRandomStepCompleteSound() { PlayRandomOf(StepComplete_Clips, total_SC_sounds); }
void SoundManager::PlayRandomLevelCompleteSound() { PlayRandomOf(LevelComplete_Clips, total_LC_sounds); }
void SoundManager::PlayRandomPainSound() { PlayRandomOf(pain_Clips, total_pain_sounds); }

void SoundManager::PlayButtonClickSound() {
    sfx_volume = PlayerPrefs::GetFloat("SfxVolume");
    sfx_Source->PlayOneShot(ButtonClick_sound, sfx_volume);
}

void SoundManager::Reflect(TypeBuilder<SoundManager>& t) {
    t.field("music_Source", &SoundManager::music_Source)
        .field("sfx_Source", &SoundManager::sfx_Source)
        .field("StepComplete_Clips", &SoundManager::StepComplete_Clips)
        .field("LevelComplete_Clips", &SoundManager::LevelComplete_Clips)
        .field("pain_Clips", &SoundManager::pain_Clips)
        .field("ButtonClick_sound", &SoundManager::ButtonClick_sound)
        .runtime("music_volume", &SoundManager::music_volume)
        .runtime("sfx_volume", &SoundManager::sfx_volume)
        .runtime("isMute_sfx", &SoundManager::isMute_sfx)
        .runtime("total_SC_sounds", &SoundManager::total_SC_sounds)
        .runtime("total_LC_sounds", &SoundManager::total_LC_sounds)
        .runtime("total_pain_sounds", &SoundManager::total_pain_sounds)
        .method("MuteSfx", &SoundManager::MuteSfx)
        .method("UnMuteSfx", &SoundManager::UnMuteSfx)
        .method("MuteMusic", &SoundManager::MuteMusic)
        .method("UnMuteMusic", &SoundManager::UnMuteMusic)
        .method("PlayRandomStepCompleteSound", &SoundManager::PlayRandomStepCompleteSound)
        .method("PlayRandomLevelCompleteSound", &SoundManager::PlayRandomLevelCompleteSound)
        .method("PlayRandomPainSound", &SoundManager::PlayRandomPainSound)
        .method("PlayButtonClickSound", &SoundManager::PlayButtonClickSound)
        .method("SetMusicVolume", &SoundManager::SetMusicVolume)
        .method("SetSfxVolume", &SoundManager::SetSfxVolume);
}

}  // namespace tc
