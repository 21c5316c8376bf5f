/*
 * Checks when a ParticleSystem gives birth to particles, how long they live and where they fly.
 * SetUp leaves the object inactive, so a test first adjusts the fields and then activates it. Time
 * advances in steps of 0.1 s, which makes the particle counts exact.
 */
#include "platform/graphics/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/graphics/GraphicsTest.h"

namespace tc {
namespace {

class ParticleSystemTest : public test::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        obj = GameObject::Create("sparks");
        // Added inactive so its fields are set before it plays on activation.
        obj->SetActive(false);
        ps = obj->AddComponent<ParticleSystem>();
        // With no steady rate and a long lifetime, a test that changes neither counts burst
        // particles alone.
        ps->emission.rateOverTime = 0;
        ps->startLifetime = 10;
    }
    Ref<GameObject> obj;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, PlayBurstsOncePerCycle) {
    ps->emission.burstCount = 12;
    ps->playOnAwake = false;
    obj->SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
    ps->Play();  // already playing
    EXPECT_EQ(ps->particleCount(), 12);

    ps->duration = 0.5f;
    Seconds(1.2, 0.1);  // cycles begin at 0.5 and 1.0
    // The first burst and two more cycles make 3 * 12 = 36, and none has reached its lifetime of
    // 10 s.
    EXPECT_EQ(ps->particleCount(), 36);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnActivation) {
    ps->emission.burstCount = 3;
    obj->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 3);
    obj->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    // Deactivation removes the living particles at once, unlike Stop.
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopAndDisabledEmissionHaltBirthsButLetParticlesLiveOut) {
    ps->emission.rateOverTime = 20;
    ps->startLifetime = 0.45f;  // dies in its fifth frame
    obj->SetActive(true);
    // A rate of 20 gives two births per 0.1 s frame, so four frames make 8.
    Seconds(0.4, 0.1);
    EXPECT_EQ(ps->particleCount(), 8);

    ps->emission.enabled = false;
    Seconds(0.2, 0.1);
    EXPECT_EQ(ps->particleCount(), 6) << "the oldest died, none born";
    EXPECT_TRUE(ps->isPlaying());
    ps->emission.enabled = true;
    // The pair from frame 2 dies and a new pair is born in frame 7, leaving the pairs of frames 3,
    // 4 and 7.
    Seconds(0.1, 0.1);
    EXPECT_EQ(ps->particleCount(), 6) << "two died, two born";

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // The pairs of frames 3 and 4 die in these two frames; only the one from frame 7 is left.
    Seconds(0.2, 0.1);
    EXPECT_EQ(ps->particleCount(), 2);
    EXPECT_TRUE(ps->IsAlive());
    Seconds(0.5, 0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LifetimeEndsParticlesAndANonLoopingSystem) {
    ps->looping = false;
    ps->duration = 0.2f;
    ps->startLifetime = 0.5f;
    ps->emission.burstCount = 5;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {1, 0, 0, 0};
    obj->SetActive(true);
    Seconds(0.3, 0.1);
    ASSERT_EQ(ps->particleCount(), 5);
    EXPECT_TRUE(ps->isPlaying()) << "its particles still live";
    // At 0.3 of 0.5 s the particle has lived 0.6 of its life, so alpha has faded from 1 to 0.4.
    EXPECT_NEAR(ps->ColorOf(ps->particles()[0]).a, 0.4f, 1e-5f);
    Seconds(0.3, 0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheEmittersUpInWorldSpace) {
    // No spread and a single particle make the flight path exact.
    ps->spreadAngle = 0;
    ps->startSpeed = 2;
    ps->emission.burstCount = 1;
    obj->transform().set_localPosition({1, 1, 0});
    obj->transform().set_localEulerAngles({0, 0, 90});  // up turns to -x
    obj->SetActive(true);
    obj->transform().set_localPosition({50, 50, 0});  // born particles stay behind
    Seconds(0.5, 0.1);
    // Speed 2 for 0.5 s covers 1 unit along -x, from (1, 1) to (0, 1).
    Vector3 p = ps->particles().at(0).position;
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);
}

}  // namespace
}  // namespace tc
