/*
 * Plays the game's effects as one-shots and keeps the volume and mute of the music and effects
 * sources in step with the preference store. A slider change is written to the store first and
 * then applied from it by SetMusicVolume or SetSfxVolume, which end in the mute or unmute method
 * that sets the source, the panel's switches and the stored flag. OnCreate comes first and fills
 * the defaults, the volumes and the tick wait; OnFirstFrame then counts the clip pools and places
 * the sliders. Both sources must be assigned, as they are used without a check.
 */
#include "audio/SoundManager.h"

#include <set>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Random.h"
#include "platform/data/PreferenceStore.h"
#include "platform/ui/Slider.h"

namespace tc {

namespace {
// A volume from the preferences, within 0..1: the store may hold anything another
// build or a hand edit left there, and NaN would reach the mixer's integer volume.
float StoredVolume(const char* key) {
    const float v = PreferenceStore::GetFloat(key);
    // A comparison with NaN is false, so NaN falls through this test. A stored 1.7 becomes 1, -0.2
    // becomes 0 and 0.35 is returned unchanged.
    if (v >= 0 && v <= 1) return v;
    const float kept = v > 1 ? 1.0f : 0.0f;  // NaN and -inf count as silent
    static PerEngine<std::set<std::string>> told;  // once per key and run, not at every sound
    // The insert reports true only for a key not yet in the set, which limits the warning to the
    // first bad read.
    if (told.value().insert(key).second)
        Log::Warning(std::string("SoundManager: the stored ") + key + " is outside 0..1; " + std::to_string(kept) + " is used");
    return kept;
}
}  // namespace


namespace {
constexpr float kMuteBelow = 0.1f;  // a slider pulled under this mutes its channel
constexpr int kTicks = 5;

void Show(const Ref<GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
}  // namespace

void SoundManager::OnCreate() {
    // The effects volume stands for all four keys: once it is stored, none of the defaults is
    // written, so a player's settings survive the next start.
    if (!PreferenceStore::HasKey("SfxVolume")) {
        PreferenceStore::SetFloat("SfxVolume", 0.5f);
        PreferenceStore::SetFloat("MusicVolume", 0.2f);
        PreferenceStore::SetInt("MusicMute", 0);
        PreferenceStore::SetInt("SfxMute", 0);
    }
    // The defaults must be in the store by now, because both calls read from it.
    SetMusicVolume();
    SetSfxVolume();
    waitForTick.emplace(0.25f);
}

void SoundManager::OnFirstFrame() {
    total_SC_sounds = static_cast<int>(StepComplete_Clips.size());
    total_LC_sounds = static_cast<int>(LevelComplete_Clips.size());
    total_pain_sounds = static_cast<int>(pain_Clips.size());
    auto place = [](const Ref<Slider>& s, const char* muteKey, const char* volumeKey) {
        if (!s) return;
        // Set without notifying, since a notified ChangeVolume would write the shown position back
        // to the store and, at 0.1, clear the flag of a muted channel.
        s->SetValueWithoutNotify(PreferenceStore::GetInt(muteKey) == 1 ? kMuteBelow : StoredVolume(volumeKey));
    };
    place(musicSlider, "MusicMute", "MusicVolume");
    place(sfxSlider, "SfxMute", "SfxVolume");
}

void SoundManager::SetMusicVolume() {
    music_volume = StoredVolume("MusicVolume");
    // The source gets its volume even while muted, so UnMuteMusic has only to lift the mute.
    music_Source->volume = music_volume;
    if (PreferenceStore::GetInt("MusicMute") == 1) {
        music_Source->mute = true;
        MuteMusic();
    } else {
        music_Source->mute = false;
        UnMuteMusic();
    }
}

// The effects source's own volume stays as it is: sfx_volume is the scale of each one-shot.
void SoundManager::SetSfxVolume() {
    if (PreferenceStore::GetInt("SfxMute") == 1) {
        sfx_Source->mute = true;
        MuteSfx();
    } else {
        sfx_Source->mute = false;
        sfx_volume = StoredVolume("SfxVolume");
        UnMuteSfx();
    }
}

// Setting the slider notifies its listeners, so this may run nested with 0.1 first;
// the outer call mutes last either way.
void SoundManager::ChangeVolume(Slider& slider, const char* muteKey, const char* volumeKey,
                                void (SoundManager::*apply)()) {
    const float v = slider.value();
    if (v < kMuteBelow) {
        // The order matters. With the slider at 0.04, a listener that calls back in sees 0.1,
        // which is not below the limit, and stores mute 0 and volume 0.1; the mute of 1 written
        // after it then stands, and apply mutes the channel.
        slider.set_value(kMuteBelow);
        PreferenceStore::SetInt(muteKey, 1);
    } else {
        PreferenceStore::SetInt(muteKey, 0);
        PreferenceStore::SetFloat(volumeKey, v);
    }
    (this->*apply)();
}

void SoundManager::ChangeMusicVolume(Slider& slider) {
    ChangeVolume(slider, "MusicMute", "MusicVolume", &SoundManager::SetMusicVolume);
}

void SoundManager::ChangeSoundVolume(Slider& slider) {
    ChangeVolume(slider, "SfxMute", "SfxVolume", &SoundManager::SetSfxVolume);
}

void SoundManager::MuteMusic() {
    music_Source->mute = true;
    if (musicOff) {
        Show(musicOff, true);
        Show(musicOn, false);
    }
    // Written here too, because data can call this method by name without going through a slider,
    // and the other scene's manager reads the flag.
    PreferenceStore::SetInt("MusicMute", 1);
}

void SoundManager::UnMuteMusic() {
    music_Source->mute = false;
    if (musicOff) {
        Show(musicOff, false);
        Show(musicOn, true);
    }
    PreferenceStore::SetInt("MusicMute", 0);
}

void SoundManager::MuteSfx() {
    sfx_Source->mute = true;
    if (sfxOn) {
        Show(sfxOff, true);
        Show(sfxOn, false);
    }
    PreferenceStore::SetInt("SfxMute", 1);
    isMute_sfx = true;
}

// Effects that play at the volume in use would stay at 0 after a start muted.
void SoundManager::UnMuteSfx() {
    sfx_Source->mute = false;
    sfx_volume = PreferenceStore::GetFloat("SfxVolume");
    if (sfxOn) {
        Show(sfxOff, false);
        Show(sfxOn, true);
    }
    PreferenceStore::SetInt("SfxMute", 0);
    isMute_sfx = false;
}

// An empty pool plays nothing.
void SoundManager::PlayRandomOf(const std::vector<std::shared_ptr<AudioClip>>& pool, int count) {
    // The count is a total taken in OnFirstFrame, so before that it is 0 and nothing plays. Clips
    // added to a pool later are left out of the draw, and a pool cut shorter than its count can
    // make at() throw.
    if (count <= 0 || pool.empty()) return;
    const int r = Random::Range(0, count);
    PlayAtStoredVolume(pool.at(static_cast<size_t>(r)));
}

// The stored volume may have been changed by the other scene's manager.
void SoundManager::PlayAtStoredVolume(const std::shared_ptr<AudioClip>& clip) {
    // Keeping the value in sfx_volume also updates the volume that PlayAtCurrentVolume uses from
    // here on.
    sfx_volume = StoredVolume("SfxVolume");
    sfx_Source->PlayOneShot(clip, sfx_volume);
}

// Uses the volume last read without looking at the store, so a change made by another manager is
// not heard here until something rereads it.
void SoundManager::PlayAtCurrentVolume(const std::shared_ptr<AudioClip>& clip) {
    sfx_Source->PlayOneShot(clip, sfx_volume);
}

void SoundManager::PlayRandomStepCompleteSound() { PlayRandomOf(StepComplete_Clips, total_SC_sounds); }
void SoundManager::PlayRandomLevelCompleteSound() { PlayRandomOf(LevelComplete_Clips, total_LC_sounds); }
void SoundManager::PlayRandomPainSound() { PlayRandomOf(pain_Clips, total_pain_sounds); }
void SoundManager::PlayButtonClickSound() { PlayAtStoredVolume(ButtonClick_sound); }
void SoundManager::PlayCompleteSound() { PlayAtCurrentVolume(Complete_sound); }
void SoundManager::PlayTaskCompleteSound() { PlayAtCurrentVolume(taskComplete_sound); }
void SoundManager::PlayFailSound() { PlayAtCurrentVolume(Fail_sound); }
void SoundManager::PlayWelcomeSfx() { PlayAtCurrentVolume(Welcome_Clip); }

void SoundManager::PlayTickMarkSounOnComplete() { StartRoutine(PlayTickSound(), "PlayTickSound"); }

Routine SoundManager::PlayTickSound() {
    // The wait comes before each tick, so the ticks fall 0.25, 0.5, 0.75, 1 and 1.25 seconds after
    // the start. The volume is taken at each tick, so a slider moved meanwhile affects the rest.
    for (int i = 0; i < kTicks; ++i) {
        co_await waitForTick;
        PlayAtCurrentVolume(tick_sound);
    }
}

void SoundManager::Reflect(TypeBuilder<SoundManager>& t) {
    // Data names these members by string, as a slider does with ChangeMusicVolume, so a changed
    // string breaks the data that uses it. The runtime entries are values the code works out for
    // itself.
    t.field("music_Source", &SoundManager::music_Source)
        .field("sfx_Source", &SoundManager::sfx_Source)
        .field("StepComplete_Clips", &SoundManager::StepComplete_Clips)
        .field("LevelComplete_Clips", &SoundManager::LevelComplete_Clips)
        .field("pain_Clips", &SoundManager::pain_Clips)
        .field("Complete_sound", &SoundManager::Complete_sound)
        .field("Fail_sound", &SoundManager::Fail_sound)
        .field("ButtonClick_sound", &SoundManager::ButtonClick_sound)
        .field("tick_sound", &SoundManager::tick_sound)
        .field("taskComplete_sound", &SoundManager::taskComplete_sound)
        .field("Welcome_Clip", &SoundManager::Welcome_Clip)
        .runtime("music_volume", &SoundManager::music_volume)
        .runtime("sfx_volume", &SoundManager::sfx_volume)
        .runtime("isMute_sfx", &SoundManager::isMute_sfx)
        .field("musicOn", &SoundManager::musicOn)
        .field("musicOff", &SoundManager::musicOff)
        .field("sfxOn", &SoundManager::sfxOn)
        .field("sfxOff", &SoundManager::sfxOff)
        .field("musicSlider", &SoundManager::musicSlider)
        .field("sfxSlider", &SoundManager::sfxSlider)
        .runtime("total_SC_sounds", &SoundManager::total_SC_sounds)
        .runtime("total_LC_sounds", &SoundManager::total_LC_sounds)
        .runtime("total_pain_sounds", &SoundManager::total_pain_sounds)
        .method("MuteMusic", &SoundManager::MuteMusic)
        .method("UnMuteMusic", &SoundManager::UnMuteMusic)
        .method("MuteSfx", &SoundManager::MuteSfx)
        .method("UnMuteSfx", &SoundManager::UnMuteSfx)
        .method("PlayRandomStepCompleteSound", &SoundManager::PlayRandomStepCompleteSound)
        .method("PlayRandomLevelCompleteSound", &SoundManager::PlayRandomLevelCompleteSound)
        .method("PlayRandomPainSound", &SoundManager::PlayRandomPainSound)
        .method("PlayButtonClickSound", &SoundManager::PlayButtonClickSound)
        .method("PlayCompleteSound", &SoundManager::PlayCompleteSound)
        .method("PlayTaskCompleteSound", &SoundManager::PlayTaskCompleteSound)
        .method("PlayFailSound", &SoundManager::PlayFailSound)
        .method("PlayWelcomeSfx", &SoundManager::PlayWelcomeSfx)
        .method("PlayTickMarkSounOnComplete", &SoundManager::PlayTickMarkSounOnComplete)
        .method("SetMusicVolume", &SoundManager::SetMusicVolume)
        .method("SetSfxVolume", &SoundManager::SetSfxVolume)
        .method("ChangeMusicVolume", &SoundManager::ChangeMusicVolume)
        .method("ChangeSoundVolume", &SoundManager::ChangeSoundVolume);
}

}  // namespace tc
