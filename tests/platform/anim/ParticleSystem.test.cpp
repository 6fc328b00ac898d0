/*
 * Runs particle systems inside a stepped engine and checks how many particles are alive, where
 * they are and how they draw. The fixture registers the animation system, seeds the random numbers
 * and makes one system whose particles stand still and live one second; tests change its fields
 * before calling Play. Expected counts follow from rate, burst, lifetime and the length of the
 * steps, so changing a default in Make shifts the numbers in several tests.
 */
#include "platform/anim/ParticleSystem.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/list/RenderContext.h"
#include "platform/render/list/RenderList.h"
#include "tests/support/EngineTest.h"

namespace {
class ParticleSystemTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->AddSystem(&animation);
    Random::Seed(7);
    ps = Make("Trail");
  }
  ParticleSystem* Make(const std::string& name, SceneObject* parent = nullptr) {
    auto* s = SceneObject::Create(name, parent)->AddComponent<ParticleSystem>();
    s->rate = 60;
    s->lifetime = 1;
    s->speed = 0;
    return s;
  }

  AnimationSystem animation;
  ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, StopEndsEmissionButLiveParticlesLiveOut) {
  ps->rate = 10;
  // Ages grow in steps of 0.1, so 0.95 lies between two of them and rounding cannot decide on
  // which step a particle dies.
  ps->lifetime = 0.95f;
  auto steps = [this](int n) {
    for (int i = 0; i < n; ++i) engine->Step(0.1);
  };
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  steps(5);
  EXPECT_EQ(ps->particles().size(), 5u);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "particles are still alive";
  // At step 11 the particle from step 1 is 1.0 s old and gone, while the one from step 2 is 0.9 s
  // old and remains.
  steps(6);
  EXPECT_EQ(ps->particles().size(), 4u) << "no new ones; the oldest has died";
  steps(4);
  EXPECT_TRUE(ps->particles().empty());
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
  ParticleSystem* sparks = Make("Sparks", &ps->object());
  ParticleSystem* dust = Make("Dust", &sparks->object());
  ps->Play();
  EXPECT_TRUE(sparks->isEmitting());
  EXPECT_TRUE(dust->isEmitting());
  Frames(5);
  ps->Stop();
  EXPECT_FALSE(sparks->isEmitting());
  EXPECT_FALSE(dust->isEmitting());
  // Dust is a grandchild, so Play went down two levels; at 60 a second it emits one particle a
  // frame.
  EXPECT_EQ(dust->particles().size(), 5u);
}

TEST_F(ParticleSystemTest, ABurstStartsEachCycleAndAOneShotStopsAfterItsDuration) {
  ps->rate = 0;
  ps->burst = 12;
  ps->loop = false;
  ps->duration = 0.5f;
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particles().size(), 12u);
  Seconds(0.5);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->particles().size(), 12u);

  ps->loop = true;
  ps->Play();
  // Bursts at 0, 0.5 and 1.0 s give 3 * 12 = 36. The dozen from the one-shot are 1.5 s old by now,
  // past their lifetime, and do not count.
  Seconds(1.0);  // the start of this cycle, then two more
  EXPECT_EQ(ps->particles().size(), 36u);
}

TEST_F(ParticleSystemTest, AMovingSystemLeavesItsParticlesSpreadAlongTheWayInWorldSpace) {
  ps->rate = 240;  // four a frame
  ps->Play();
  Frames(1);
  ps->object().setPosition({1, 0, -1});
  Frames(1);
  ASSERT_EQ(ps->particles().size(), 8u);
  // The second frame's four births are spaced evenly over the move from x = 0 to 1, the last at
  // its end. With speed 0 they stay where they were born.
  const float xs[] = {0, 0, 0, 0, 0.25f, 0.5f, 0.75f, 1};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(ps->particles()[i].position.x, xs[i], 1e-5) << i;
  EXPECT_FLOAT_EQ(ps->particles()[7].position.z, -1);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheLifetimeAndParticlesDrawAsQuads) {
  ps->rate = 0;
  ps->burst = 1;
  ps->sizeStart = 1;
  ps->sizeEnd = 0;
  ps->colorStart = {1, 0, 0, 1};
  ps->colorEnd = {0, 0, 1, 0};
  ps->speed = 2;
  ps->spread = 0;  // straight up
  ps->setSortingLayerName("TOOL");
  ps->Play();
  Frames(1);  // the burst leaves at the end of the first frame's step
  // Half of the one-second life: size and colour are midway between start and end, and the height
  // is 2 * 0.5 = 1.
  engine->Step(0.5);
  ASSERT_EQ(ps->particles().size(), 1u);
  const auto& p = ps->particles()[0];
  EXPECT_FLOAT_EQ(ps->SizeOf(p), 0.5f);
  EXPECT_EQ(ps->ColorOf(p), Color(0.5f, 0, 0.5f, 0.5f));
  EXPECT_NEAR(p.position.y, 1, 1e-5);

  RenderList list;
  ps->AppendTo(list, RenderContext{});
  ASSERT_EQ(list.quads().size(), 1u);
  const RenderQuad& q = list.quads()[0];
  // A size of 0.5 reaches 0.25 to either side of the centre at (0, 1).
  EXPECT_NEAR(q.corners[0].position.x, -0.25f, 1e-5);
  EXPECT_NEAR(q.corners[2].position.y, 1.25f, 1e-5);
  // Red and blue are multiplied by alpha, 0.5 * 0.5 = 0.25; alpha itself stays 0.5.
  EXPECT_EQ(q.premultipliedColor, Color(0.25f, 0, 0.25f, 0.5f));
  EXPECT_EQ(ps->sortingLayerName(), "TOOL");
}

TEST_F(ParticleSystemTest, HidingClearsParticlesAndPlayOnAwakeStartsWhenShown) {
  ps->Play();
  Frames(10);
  ps->object().SetActive(false);
  EXPECT_FALSE(ps->isPlaying());
  ps->playOnAwake = true;
  ps->object().SetActive(true);
  EXPECT_TRUE(ps->isEmitting());
  Frames(1);
  // One particle, not eleven: the ten from before were dropped on hiding.
  EXPECT_EQ(ps->particles().size(), 1u);
}
}  // namespace
