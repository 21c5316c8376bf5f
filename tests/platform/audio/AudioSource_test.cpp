/*
 * Plays clips through AudioSource into a device that records instead of sounding. A play is
 * observed in two places: the "sound" event in the trace, and the device's voices, which are the
 * sounds still running, or its history of past plays. The fixture installs the device once the
 * engine is set up, and the tests run frames or seconds to let clips run out, so path and length
 * are all a clip needs.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "support/EngineTest.h"

namespace tc::test {
namespace {

std::shared_ptr<AudioClip> Clip(const std::string& path, float length) {
    auto c = std::make_shared<AudioClip>();
    c->path = path;
    c->length = length;
    return c;
}

class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAudioTypes();
        auto d = std::make_unique<RecordingAudioDevice>();
        // Taken before the move, which leaves d empty; the tests use this pointer only to look at
        // what was recorded.
        device = d.get();
        AudioDevice::Set(std::move(d));
    }
    void TearDown() override {
        // The engine goes first: ending it clears its voices on the device, which therefore has to
        // be still installed.
        EngineTest::TearDown();
        AudioDevice::Set(nullptr);
    }
    // An active object with a source that does not play by itself.
    AudioSource& Source(float volume = 1, bool mute = false) {
        Ref<GameObject> g = GameObject::Create("Speaker");
        auto* s = g->AddComponent<AudioSource>();
        s->volume = volume;
        s->mute = mute;
        return *s;
    }
    static nlohmann::json LastSound() {
        auto all = Trace::EventsOf("sound");
        // Without any sound yet there is no last element to take, so the result is a null value.
        return all.empty() ? nlohmann::json() : all.back();
    }

    RecordingAudioDevice* device = nullptr;
    std::shared_ptr<AudioClip> click = Clip("audio/click.wav", 0.5f);
};

TEST_F(AudioSourceTest, OneShotOnAMutedSourceIsSilentButRecorded) {
    AudioSource& s = Source(0.5f, true);
    s.PlayOneShot(click, 0.8f);
    auto e = LastSound();
    EXPECT_EQ(e["clip"], "audio/click.wav");
    // Compared exactly as a double. The float product of 0.5 and 0.8 widens to about 0.400000006,
    // so the trace has to hold a rounded decimal. It also shows the volume before muting, while
    // the device's voice is at 0.
    EXPECT_EQ(e["volume"].get<double>(), 0.4);
    EXPECT_EQ(e["muted"], true);
    ASSERT_EQ(device->voices().size(), 1u);
    EXPECT_EQ(device->voices().begin()->second.volume, 0);

    s.mute = false;  // unmuting reaches the sounds still playing at the next audio update
    Frames(1);
    EXPECT_NEAR(device->voices().begin()->second.volume, 0.4f, 1e-6);
}

// A headless run plays sounds for hours: the recorder keeps the latest plays only.
TEST_F(AudioSourceTest, RecordedHistoryKeepsTheLatestPlaysOnly) {
    AudioSource& s = Source();
    // Three more than the recorder keeps, so clips 0, 1 and 2 drop out and 3 becomes the oldest.
    const size_t n = RecordingAudioDevice::kHistory + 3;
    for (size_t i = 0; i < n; ++i) s.PlayOneShot(Clip("audio/" + std::to_string(i) + ".wav", 0.1f), 1);
    ASSERT_EQ(device->history().size(), RecordingAudioDevice::kHistory);
    EXPECT_EQ(device->history().front().clip, "audio/3.wav");
    EXPECT_EQ(device->history().back().clip, "audio/" + std::to_string(n - 1) + ".wav");
}

TEST_F(AudioSourceTest, RecordedVolumeIsSourceVolumeTimesScale) {
    struct Case {
        float volume, scale, listener, expected;
    };
    // The source's volume is limited to 1 before scaling: 1.5 with scale 0.5 gives 0.5, not 0.75.
    // The scale itself may exceed 1, and the product is limited: 0.8 x 2 = 1.6 gives 1, and a
    // negative scale gives 0. The listener's volume is a further factor: 0.2 x 0.5 x 0.5 = 0.05.
    for (Case c : {Case{1, 1, 1, 1}, Case{0.5f, 0.8f, 1, 0.4f}, Case{0.2f, 0.5f, 0.5f, 0.05f}, Case{1.5f, 0.5f, 1, 0.5f},
                   Case{0.8f, 2, 1, 1}, Case{0.5f, -1, 1, 0}}) {
        // Set before the play, because the recorded volume already includes it.
        AudioListener::set_volume(c.listener);
        AudioSource& s = Source(c.volume);
        s.PlayOneShot(click, c.scale);
        EXPECT_NEAR(LastSound()["volume"].get<float>(), c.expected, 1e-6) << c.volume << " x " << c.scale;
        EXPECT_NEAR(device->history().back().volume, c.expected, 1e-6);
        EXPECT_EQ(LastSound()["muted"], false);
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapAndPlayRestartsTheClip) {
    AudioSource& s = Source(0.5f);
    s.clip = Clip("audio/music.ogg", 10);
    s.PlayOneShot(click);
    s.PlayOneShot(click);
    s.Play();
    Frames(20);
    // The second Play replaces the music voice instead of adding one, so four plays are traced but
    // three voices remain.
    s.Play();
    EXPECT_EQ(device->voices().size(), 3u);  // two clicks and one music
    EXPECT_EQ(Trace::EventsOf("sound").size(), 4u);
    Frames(20);  // the clicks have run out
    EXPECT_EQ(device->voices().size(), 1u);
    EXPECT_TRUE(s.isPlaying());
}

// The half-second clip uses 0.25 s, then stands still through three separate seconds: time scale
// 0, listener paused, source paused. The last 0.3 s exceeds the 0.25 s left and ends it.
TEST_F(AudioSourceTest, ClipRunsOutInScaledTimeThatStopsWhilePaused) {
    AudioSource& s = Source();
    s.clip = click;
    s.Play();
    Seconds(0.25);
    EXPECT_TRUE(s.isPlaying());
    engine->set_timeScale(0);
    Seconds(1);
    EXPECT_TRUE(s.isPlaying());
    engine->set_timeScale(1);
    AudioListener::set_pause(true);
    EXPECT_TRUE(device->allPaused());
    Seconds(1);
    EXPECT_TRUE(s.isPlaying());
    AudioListener::set_pause(false);
    s.Pause();
    Seconds(1);
    // A pause of the source itself makes isPlaying false, unlike the listener's pause or a stopped
    // time scale above.
    EXPECT_FALSE(s.isPlaying());
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    Seconds(0.3);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(device->voices().empty());

    s.loop = true;
    s.Play();
    // Four times the clip's length, so only the loop can keep it playing.
    Seconds(2);
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(device->voices().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenActivatedAndDeactivationStops) {
    Ref<GameObject> g = GameObject::Create("Music");
    // Deactivated before the source is added, so that it cannot start before its clip and loop are
    // set.
    g->SetActive(false);
    auto* s = g->AddComponent<AudioSource>();
    s->clip = Clip("audio/music.ogg", 30);
    s->loop = true;
    EXPECT_TRUE(Trace::EventsOf("sound").empty());
    g->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(device->voices().size(), 1u);
    EXPECT_TRUE(device->voices().begin()->second.loop);
    g->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device->voices().empty());
    s->PlayOneShot(click);  // an inactive source plays nothing
    // Still the one event from the activation: the refused one-shot leaves no trace either.
    EXPECT_EQ(Trace::EventsOf("sound").size(), 1u);
    EXPECT_TRUE(device->voices().empty());
}

TEST_F(AudioSourceTest, ListenerStateAndVoicesEndWithTheirEngine) {
    AudioSource& s = Source();
    s.clip = Clip("audio/music.ogg", 30);
    s.Play();
    AudioListener::set_pause(true);
    AudioListener::set_volume(0.3f);
    // The device is not owned by the engine, so it can still be asked afterwards. Neither the
    // pause nor the volume of 0.3 may carry over to the next engine.
    engine.reset();
    EXPECT_TRUE(device->voices().empty());
    EXPECT_FALSE(device->allPaused());
    engine = std::make_unique<Engine>();
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(AudioListener::volume(), 1);
}

}  // namespace
}  // namespace tc::test
