/*
 * Drives a small settings scene, built from JSON, through its sliders and the manager's play
 * methods, and checks the result in three places: the preference store, the live audio sources and
 * the recorded sounds. The store outlives a scene, so opening a second one shows what the next
 * manager takes from it. Values put in the store before the scene opens are its starting state;
 * values put there afterwards leave the manager's own copy behind until something reads them
 * again.
 */
#include "audio/SoundManager.h"

#include <map>

#include "persistence/MenuScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/data/PreferenceStore.h"
#include "platform/ui/Slider.h"

namespace tc {
namespace {

using nlohmann::json;

// The helpers look everything up from root_ on each call, so after a second Open they reach the
// new scene's objects. A reference kept from before it would still mean the old ones.
class SoundManagerTest : public test::MenuScene {
protected:
    void Open() {
        // Both sliders call the manager through their onValueChanged entries, so a test that sets
        // a slider value exercises the wiring as well as the handler. The sources have playOnAwake
        // off, leaving the sounds to the manager.
        root_ = Make(json::parse(R"({
          "name": "Settings", "rect": {}, "components": [{"type": "Canvas"}],
          "children": [
            {"name": "Music", "id": "music", "components": [{"type": "AudioSource", "playOnAwake": false}]},
            {"name": "Sfx", "id": "sfx", "components": [{"type": "AudioSource", "playOnAwake": false}]},
            {"name": "MusicOn", "id": "musicOn", "rect": {}}, {"name": "MusicOff", "id": "musicOff", "rect": {}},
            {"name": "SfxOn", "id": "sfxOn", "rect": {}}, {"name": "SfxOff", "id": "sfxOff", "rect": {}},
            {"name": "MusicSlider", "id": "musicSlider", "rect": {"sizeDelta": [400, 40]},
             "components": [{"type": "Slider", "onValueChanged": [{"target": "#sound", "method": "ChangeMusicVolume"}]}]},
            {"name": "SfxSlider", "id": "sfxSlider", "rect": {"sizeDelta": [400, 40]},
             "components": [{"type": "Slider", "onValueChanged": [{"target": "#sound", "method": "ChangeSoundVolume"}]}]},
            {"name": "Sound", "id": "sound",
             "components": [{"type": "SoundManager", "music_Source": "#music", "sfx_Source": "#sfx",
                             "StepComplete_Clips": ["audio/step1.wav", "audio/step2.wav", "audio/step3.wav"],
                             "LevelComplete_Clips": ["audio/level.wav"], "pain_Clips": ["audio/pain.wav"],
                             "Complete_sound": "audio/complete.wav", "Fail_sound": "audio/fail.wav",
                             "ButtonClick_sound": "audio/click.wav", "tick_sound": "audio/tick.wav",
                             "taskComplete_sound": "audio/task.wav", "Welcome_Clip": "audio/welcome.wav",
                             "musicOn": "#musicOn", "musicOff": "#musicOff", "sfxOn": "#sfxOn", "sfxOff": "#sfxOff",
                             "musicSlider": "#musicSlider", "sfxSlider": "#sfxSlider"}]}
          ]})"),
                     "Settings.json");
        // Gives the manager its start-up before a test reads it: the stored defaults and the icon
        // states are checked straight after Open.
        Frames(1);
    }
    GameObject& Obj(const std::string& path) const { return root_->transform().Find(path)->gameObject(); }
    SoundManager& Sm() const { return *Obj("Sound").GetComponent<SoundManager>(); }
    AudioSource& Music() const { return *Sm().music_Source; }
    AudioSource& Sfx() const { return *Sm().sfx_Source; }
    // Zero picks the music slider, anything else the effects one. The type needs its tc:: because
    // this method's name hides it inside the class.
    tc::Slider& Slider(int effects) const { return *Obj(effects ? "SfxSlider" : "MusicSlider").GetComponent<tc::Slider>(); }
    bool Shown(const std::string& path) const { return Obj(path).activeSelf(); }
    static double LastVolume(const std::string& clip) {
        auto s = Sounds(clip);
        // A clip that never sounded gives -1, which no expected volume matches, so the check fails
        // instead of reading the back of an empty list.
        return s.empty() ? -1 : s.back()["volume"].get<double>();
    }

    Ref<GameObject> root_;
};

TEST_F(SoundManagerTest, FirstRunStoresTheDefaults) {
    Open();
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("SfxVolume"), 0.5f);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("MusicVolume"), 0.2f);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PreferenceStore::GetInt("MusicMute", -1), 0);
    EXPECT_EQ(PreferenceStore::GetInt("SfxMute", -1), 0);
    EXPECT_FLOAT_EQ(Music().volume, 0.2f);
    EXPECT_FALSE(Music().mute);
    EXPECT_FLOAT_EQ(Sm().sfx_volume, 0.5f);
    EXPECT_FALSE(Sfx().mute);
    EXPECT_TRUE(Shown("MusicOn") && Shown("SfxOn"));
    EXPECT_FALSE(Shown("MusicOff") || Shown("SfxOff"));
}

TEST_F(SoundManagerTest, MusicSliderBelowATenthMutesAndRestsAtATenth) {
    Open();
    // 0.05 lies under the 0.1 limit, so the music mutes and the handle is put back to 0.1.
    Slider(0).set_value(0.05f);
    EXPECT_FLOAT_EQ(Slider(0).value(), 0.1f);
    EXPECT_TRUE(Music().mute);
    EXPECT_EQ(PreferenceStore::GetInt("MusicMute"), 1);
    EXPECT_TRUE(Shown("MusicOff"));
    EXPECT_FALSE(Shown("MusicOn"));

    Slider(0).set_value(0.6f);
    EXPECT_FALSE(Music().mute);
    EXPECT_FLOAT_EQ(Music().volume, 0.6f);
    EXPECT_TRUE(Shown("MusicOn"));

    Open();  // a new scene's manager takes the stored settings
    EXPECT_FLOAT_EQ(Music().volume, 0.6f);
    EXPECT_FLOAT_EQ(Slider(0).value(), 0.6f);
}

TEST_F(SoundManagerTest, EffectsSliderSetsTheScaleOfEveryEffectAndMutesAtTheBottom) {
    Open();
    Slider(1).set_value(0.8f);
    Sm().PlayButtonClickSound();
    EXPECT_NEAR(LastVolume("audio/click.wav"), 0.8, 1e-6);

    Slider(1).set_value(0.1f);  // the bottom itself still plays
    EXPECT_FALSE(Sm().isMute_sfx);
    // The handle ends on 0.1, the very value that left effects audible just above, so the mute has
    // to survive the handle's return.
    Slider(1).set_value(0.02f);
    EXPECT_FLOAT_EQ(Slider(1).value(), 0.1f);
    EXPECT_TRUE(Sm().isMute_sfx);
    EXPECT_TRUE(Shown("SfxOff"));
    Sm().PlayCompleteSound();
    // A muted effect is still recorded, so the test reads its flag rather than expecting no
    // record.
    EXPECT_EQ(Sounds("audio/complete.wav").back()["muted"], true);
    EXPECT_EQ(PreferenceStore::GetInt("SfxMute"), 1);

    Open();  // the other scene's manager starts muted
    EXPECT_TRUE(Sm().isMute_sfx);
    EXPECT_FLOAT_EQ(Slider(1).value(), 0.1f);
}

// Some effects read the stored volume (the other scene's manager may have changed
// it); the others play at the volume in use.
TEST_F(SoundManagerTest, EachEffectPlaysAtItsVolumeScale) {
    Open();
    // Changed after Open, so the store says 0.8 while the manager still holds the default 0.5;
    // each row below shows which of the two its method uses.
    PreferenceStore::SetFloat("SfxVolume", 0.8f);
    struct Case {
        void (SoundManager::*play)();
        const char* clip;
        double volume;
    };
    // The order matters: the first four rows must run before a method that reads the store,
    // because that read also replaces the volume in use. PlayFailSound therefore appears twice,
    // first at 0.5 and last at 0.8.
    const Case cases[] = {
        {&SoundManager::PlayCompleteSound, "audio/complete.wav", 0.5},
        {&SoundManager::PlayTaskCompleteSound, "audio/task.wav", 0.5},
        {&SoundManager::PlayFailSound, "audio/fail.wav", 0.5},
        {&SoundManager::PlayWelcomeSfx, "audio/welcome.wav", 0.5},
        {&SoundManager::PlayRandomLevelCompleteSound, "audio/level.wav", 0.8},
        {&SoundManager::PlayRandomPainSound, "audio/pain.wav", 0.8},
        {&SoundManager::PlayButtonClickSound, "audio/click.wav", 0.8},
        {&SoundManager::PlayFailSound, "audio/fail.wav", 0.8},  // the stored volume is now in use
    };
    for (const Case& c : cases) {
        (Sm().*c.play)();
        EXPECT_NEAR(LastVolume(c.clip), c.volume, 1e-6) << c.clip;
    }
    EXPECT_FLOAT_EQ(Sm().sfx_volume, 0.8f);
}

// What another build or a hand edit left in the store plays within 0..1, said once
// in a run, and again in the next run (a fresh engine).
TEST_F(SoundManagerTest, AStoredVolumeOutsideTheRangeIsClampedAndSaidOnceARun) {
    for (int run = 0; run < 2; ++run) {
        if (run) Restart();  // the store keeps the 7: the next run reads it at once
        // Cleared before Open, because in the second run the 7 is already in the store and
        // start-up may be what reports it. Start-up and both clicks together must give one
        // message.
        Log::ClearCaptured();
        Open();
        PreferenceStore::SetFloat("SfxVolume", 7);
        Sm().PlayButtonClickSound();
        Sm().PlayButtonClickSound();
        EXPECT_DOUBLE_EQ(LastVolume("audio/click.wav"), 1) << "run " << run;
        int said = 0;
        for (auto& l : Log::Captured()) said += l.msg.find("SfxVolume is outside 0..1") != std::string::npos;
        EXPECT_EQ(said, 1) << "run " << run;
    }
}

TEST_F(SoundManagerTest, RandomStepSoundDrawsEveryClipOfThePool) {
    Open();
    // A fixed seed makes the draws repeatable. 300 draws over three clips average 100 each, and
    // the bounds accept 71 to 129.
    Random::InitState(7);
    EXPECT_EQ(Sm().total_SC_sounds, 3);
    for (int i = 0; i < 300; ++i) Sm().PlayRandomStepCompleteSound();
    for (const char* clip : {"audio/step1.wav", "audio/step2.wav", "audio/step3.wav"}) {
        const size_t n = Sounds(clip).size();
        EXPECT_GT(n, 70u) << clip;
        EXPECT_LT(n, 130u) << clip;
    }
}

TEST_F(SoundManagerTest, FiveTicksAQuarterSecondApart) {
    Open();
    // 0.0625 is exact in binary, so adding up frames brings no rounding drift.
    constexpr double dt = 0.0625;  // a tick is four whole frames
    const double start = engine->time();
    Sm().PlayTickMarkSounOnComplete();
    // 32 frames make 2 s, while the fifth tick is due at 1.25 s; the time left over would expose a
    // sixth.
    engine->StepFrames(32, dt);
    auto ticks = Sounds("audio/tick.wav");
    ASSERT_EQ(ticks.size(), 5u);
    // The first tick comes a quarter second after the call, not at once: i = 0 expects 0.25 and i
    // = 4 expects 1.25.
    for (size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i]["t"].get<double>() - start, 0.25 * static_cast<double>(i + 1), 1e-6) << i;
}

// A scene that starts muted and is unmuted from the settings panel: every effect,
// also those at the volume in use, plays at the stored volume.
TEST_F(SoundManagerTest, UnmutedAfterAMutedStartEffectsPlayAtTheStoredVolume) {
    // Stored before Open so the manager starts from it, and unlike the default 0.5 so that a
    // fallback to the default would show.
    PreferenceStore::SetFloat("SfxVolume", 0.7f);
    PreferenceStore::SetFloat("MusicVolume", 0.2f);
    PreferenceStore::SetInt("MusicMute", 0);
    PreferenceStore::SetInt("SfxMute", 1);
    Open();
    ASSERT_TRUE(Sm().isMute_sfx);
    Sm().UnMuteSfx();
    for (auto play : {&SoundManager::PlayCompleteSound, &SoundManager::PlayTaskCompleteSound,
                      &SoundManager::PlayFailSound, &SoundManager::PlayWelcomeSfx})
        (Sm().*play)();
    Sm().PlayTickMarkSounOnComplete();
    // Ticks are delayed, so time has to pass: 0.3 s takes in the first at 0.25 but not the second
    // at 0.5.
    Seconds(0.3, 0.05);
    for (const char* clip : {"audio/complete.wav", "audio/task.wav", "audio/fail.wav", "audio/welcome.wav", "audio/tick.wav"}) {
        // Stops here when a clip is missing, since the next line takes the last record of the
        // list.
        ASSERT_FALSE(Sounds(clip).empty()) << clip;
        EXPECT_EQ(Sounds(clip).back()["muted"], false) << clip;
        EXPECT_NEAR(LastVolume(clip), 0.7, 1e-6) << clip;
    }
}

}  // namespace
}  // namespace tc
