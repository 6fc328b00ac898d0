/*
 * Steps the engine with a fixed frame length and reads back what the counter writes to the Text on
 * its own object. The fixture adds the label before the counter, so the counter has a label to
 * write to from its first frame. The tests cover the two-decimal text and the colour, both at
 * several speeds and with time stopped.
 */
#include "game/diagnostics/FPS_Counter.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace {
class FPSCounterTest : public EngineTest {
 protected:
  Text* label = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    SceneObject* o = SceneObject::Create("FPS");
    label = o->AddComponent<Text>();
    o->AddComponent<FPS_Counter>();
  }
  // Runs half a second of frames at the given rate.
  void RunAt(double framesPerSecond) {
    // Rounds half a second up to whole frames, and the loop adds one more so the half second is
    // surely passed. At 15 a second, 7.5 + 0.5 gives 8, so 9 steps run, 0.6 s in all.
    const int n = static_cast<int>(framesPerSecond * 0.5 + 0.5);
    for (int i = 0; i < n + 1; ++i) engine->Step(1.0 / framesPerSecond);
  }
};

TEST_F(FPSCounterTest, ShowsTheRateWithTwoDecimalsColouredBySpeed) {
  const Color red{1, 0, 0, 1}, yellow{1, 0.92f, 0.016f, 1}, green{0, 1, 0, 1};
  struct Case {
    double rate;
    const char* text;
    Color color;
  };
  for (const Case& c : {Case{60, "60.00 FPS", green}, Case{25, "25.00 FPS", green}, Case{15, "15.00 FPS", yellow},
                        Case{20, "20.00 FPS", yellow}, Case{10, "10.00 FPS", red}}) {
    SetUp();
    RunAt(c.rate);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->color(), c.color) << c.rate;
  }
}

TEST_F(FPSCounterTest, WhilePausedItShowsZeroInRed) {
  Time::setTimeScale(0);
  RunAt(60);
  EXPECT_EQ(label->text(), "0.00 FPS");
  EXPECT_EQ(label->color(), (Color{1, 0, 0, 1}));
}
}  // namespace
