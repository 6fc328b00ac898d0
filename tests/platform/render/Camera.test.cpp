/*
 * Checks the camera's conversion between screen pixels and world units, there and back, for
 * several screen sizes. The view is fixed at 10.8 units high with the world origin at the screen
 * centre and y pointing up, so the screen height alone sets the scale.
 */
#include "platform/render/list/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/Screen.h"

namespace {
struct ScreenCase {
  int width, height;
  Vec2 screen;
  Vec3 world;
};

class CameraTest : public ::testing::TestWithParam<ScreenCase> {
 protected:
  // The screen size is global, so it is put back for the tests that follow.
  void TearDown() override { Screen::SetSize(1920, 1080); }
};

TEST_P(CameraTest, ScreenAndWorldConvertBothWays) {
  const ScreenCase& c = GetParam();
  Screen::SetSize(c.width, c.height);
  const Vec3 world = Camera::ScreenToWorld(c.screen, 2.5f);
  EXPECT_NEAR(world.x, c.world.x, 1e-4);
  EXPECT_NEAR(world.y, c.world.y, 1e-4);
  EXPECT_FLOAT_EQ(world.z, 2.5f);
  const Vec2 back = Camera::WorldToScreen(world);
  EXPECT_NEAR(back.x, c.screen.x, 1e-3);
  EXPECT_NEAR(back.y, c.screen.y, 1e-3);
}

// For the last case 1920 / 10.8 is about 177.78 pixels a unit, so the left edge, 540 pixels from
// the centre, lies at -3.0375.
INSTANTIATE_TEST_SUITE_P(Screens, CameraTest,
                         ::testing::Values(ScreenCase{1920, 1080, {960, 540}, {0, 0}},      // centre
                                           ScreenCase{1920, 1080, {960, 1080}, {0, 5.4f}},  // top edge
                                           ScreenCase{1920, 1080, {0, 0}, {-9.6f, -5.4f}},
                                           // A phone at three device pixels a point: still 10.8 units high.
                                           ScreenCase{2532, 1170, {2532, 585}, {2532 * 5.4f / 1170, 0}},
                                           ScreenCase{1080, 1920, {0, 1920}, {-3.0375f, 5.4f}}));

TEST(CameraViewTest, ShowsTenPointEightUnitsOfHeightAndTheAspectOfWidth) {
  Screen::SetSize(2000, 1000);
  EXPECT_FLOAT_EQ(Camera::worldHeight(), 10.8f);
  // Twice as wide as high: 10.8 * 2.
  EXPECT_FLOAT_EQ(Camera::worldWidth(), 21.6f);
  EXPECT_FLOAT_EQ(Camera::pixelsPerUnit(), 1000 / 10.8f);
  Screen::SetSize(1920, 1080);
}
}  // namespace
