/*
 * Fires trails with ShootPS across three hand-built particle systems and checks their flights
 * through position, emission and flyingTrails(). Later tests watch what a trail does to
 * RoomScene::bTaskAnim once its flight and a short wait are over, with or without a cleaning flag
 * raised. Those flags are static state that the tests set directly, so each test puts in place the
 * values it depends on before shooting. Time moves only through Frames and Seconds, which makes
 * the moments of reading exact.
 */
#include "game/interaction/ParticlesController.h"

#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/room/RoomScene.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/SceneObject.h"
#include "tests/game/interaction/ItemFixture.h"

namespace {

class ParticlesControllerTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    SceneObject* holder = SceneObject::Create("Particles");
    controller = holder->AddComponent<ParticlesController>();
    // All three fields are filled before the first frame runs, so the controller has its systems
    // by then.
    for (auto* field : {&controller->PS1, &controller->PS2, &controller->PS3}) {
      SceneObject* trail = SceneObject::Create("Trail", holder);
      auto* system = trail->AddComponent<ParticleSystem>();
      // Both levels ask to play by themselves, so finding them stopped later cannot come from a
      // setting that never started them.
      system->playOnAwake = true;
      SceneObject::Create("Sparks", trail)->AddComponent<ParticleSystem>()->playOnAwake = true;
      *field = system;
    }
    Frames(1);
  }
  // Long enough for a flight and the longest wait after it.
  void UntilTrailsEnd() { Seconds(1.4); }

  ParticlesController* controller = nullptr;
};

TEST_F(ParticlesControllerTest, TheSystemsAndTheirChildrenDrawOnTheToolLayerAndWaitStopped) {
  for (const auto* system : {&controller->PS1, &controller->PS2, &controller->PS3}) {
    EXPECT_EQ((*system)->sortingLayerName(), "TOOL");
    EXPECT_FALSE((*system)->isEmitting());
    auto* sparks = (*system)->object().child(0)->GetComponent<ParticleSystem>();
    EXPECT_EQ(sparks->sortingLayerName(), "TOOL");
    EXPECT_FALSE(sparks->isEmitting());
  }
}

TEST_F(ParticlesControllerTest, ThreeTrailsFlyAtOnceAndAFourthGetsNone) {
  for (int i = 0; i < 3; ++i) {
    // The shots are five frames apart, 15 frames or about 0.25 s in all, so the first trail is
    // still in its half-second flight when the fourth shot comes. The depths 5 and -3 differ from
    // the trail depth on purpose.
    controller->ShootPS({static_cast<float>(i), 2, 5}, {-6, 4, -3});
    Frames(5);
  }
  EXPECT_EQ(controller->flyingTrails(), 3);
  EXPECT_TRUE(controller->PS3->isEmitting());
  const Vec3 firstBefore = controller->PS1->object().position();
  controller->ShootPS({7, 7, 0}, {-6, 4, 0});
  Frames(1);
  EXPECT_EQ(controller->flyingTrails(), 3);
  EXPECT_NE(controller->PS1->object().position(), Vec3(7, 7, -1));
  EXPECT_NE(controller->PS1->object().position(), firstBefore);  // still on its own way

  // Whatever the depths of the ends, trails fly at -1 and end on the counter.
  for (const auto* system : {&controller->PS1, &controller->PS2, &controller->PS3})
    EXPECT_EQ((*system)->object().position().z, ParticlesController::kTrailDepth);
  UntilTrailsEnd();
  EXPECT_EQ(controller->flyingTrails(), 0);
  EXPECT_EQ(controller->PS1->object().position(), Vec3(-6, 4, -1));
  EXPECT_FALSE(controller->PS1->isEmitting());

  // A finished trail can be used again, and the call itself puts it at the start point, before any
  // frame runs.
  controller->ShootPS({1, 1, 0}, {-6, 4, 0});
  EXPECT_EQ(controller->flyingTrails(), 1);
  EXPECT_EQ(controller->PS1->object().position(), Vec3(1, 1, -1));
}

TEST_F(ParticlesControllerTest, AFlightTakesAboutHalfASecond) {
  controller->ShootPS({0, 0, 0}, {4, 0, 0});
  // Halfway through the flight from x = 0 to 4 the trail is near 2. The two later readings, at
  // 0.45 s and 0.55 s, bracket the moment of arrival.
  Seconds(0.25);
  EXPECT_NEAR(controller->PS1->object().position().x, 2, 0.2f);
  Seconds(0.2);
  EXPECT_EQ(controller->flyingTrails(), 1);
  Seconds(0.1);
  EXPECT_EQ(controller->flyingTrails(), 0);
}

TEST_F(ParticlesControllerTest, OnlyTheLastTrailToEndClearsTheTaskAnimation) {
  RoomScene::bTaskAnim = true;
  controller->ShootPS({0, 0, 0}, {4, 0, 0});
  // At the check below the first shot is 0.9 s old and the second 0.5 s.
  Seconds(0.4);
  controller->ShootPS({1, 0, 0}, {4, 0, 0});
  // The first one's wait ends while the second still flies.
  Seconds(0.5);
  EXPECT_EQ(controller->flyingTrails(), 1);
  EXPECT_TRUE(RoomScene::bTaskAnim);
  UntilTrailsEnd();
  EXPECT_FALSE(RoomScene::bTaskAnim);
}

// `waitAfterFlight` is the time in seconds from the end of the flight until the trail sets
// bTaskAnim, which differs with the flag that is raised.
struct BusyCase {
  const char* what;
  bool* flag;
  double waitAfterFlight;
};

class ParticlesBusyTest : public ParticlesControllerTest, public ::testing::WithParamInterface<BusyCase> {};

// A routine of an item or a tool still running keeps the room busy when the trail ends.
TEST_P(ParticlesBusyTest, ATrailEndingWhileSomethingStillCleansLeavesTheTaskAnimationSet) {
  bool& busy = *GetParam().flag;
  RoomScene::bTaskAnim = true;
  busy = true;
  controller->ShootPS({0, 0, 0}, {4, 0, 0});
  // Allows 0.55 s for the flight and stops 0.1 s short of the decision: 1.15 s for the tool, 0.75
  // s for the item. The 0.2 s run below then covers the decision itself.
  Seconds(0.55 + GetParam().waitAfterFlight - 0.1);
  EXPECT_EQ(controller->flyingTrails(), 0);
  RoomScene::bTaskAnim = false;  // whatever the trail decides is seen from here
  Seconds(0.2);
  EXPECT_TRUE(RoomScene::bTaskAnim);

  // bTaskAnim is still true from the first trail, so it reads false at the end only if the second
  // one cleared it.
  busy = false;
  controller->ShootPS({0, 0, 0}, {4, 0, 0});
  UntilTrailsEnd();
  EXPECT_FALSE(RoomScene::bTaskAnim);
}

INSTANTIATE_TEST_SUITE_P(Cleaning, ParticlesBusyTest,
                         ::testing::Values(BusyCase{"tool", &CleaningTool::bCleaning, 0.7},
                                           BusyCase{"item", &Item::bCleaning, 0.3}),
                         [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.what); });

}  // namespace
