/*
 * Checks that the glow copies the position of its ActiveItem each frame and shows its image only
 * while there is one. Tests set ActiveItem directly and then run a frame, because the glow reacts
 * in its update and not on assignment.
 */
#include "game/interaction/Glow.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "tests/game/interaction/ItemFixture.h"

namespace {

class GlowTest : public ItemTest {
 protected:
  Glow* Highlight() { return glow->GetComponent<Glow>(); }
  bool Shown() { return glow->GetComponent<Image>()->enabled(); }
};

TEST_F(GlowTest, FollowsTheHighlightedObjectAndHidesWithoutOne) {
  Frames(1);
  EXPECT_FALSE(Shown());
  SceneObject* book = Anchor("Book", {1, 2, 0});
  Highlight()->ActiveItem = book;
  Frames(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(glow->position(), Vec3(1, 2, 0));
  // Only the object moves and ActiveItem is not set again, so the glow must read the position anew
  // each frame.
  book->setPosition({-3, 0.5f, 0});
  Frames(1);
  EXPECT_EQ(glow->position(), Vec3(-3, 0.5f, 0));

  Highlight()->ActiveItem = nullptr;
  Frames(1);
  EXPECT_FALSE(Shown());
}

TEST_F(GlowTest, HidesTheFrameAfterItsObjectIsRemoved) {
  SceneObject* book = Anchor("Book", {1, 2, 0});
  Highlight()->ActiveItem = book;
  Frames(1);
  // Turns empty once the object is really gone, which proves that the next frame is the first one
  // without it.
  const Ref<SceneObject> highlighted = book;
  SceneObject::Destroy(book);
  Frames(1);  // gone at the end of this frame
  ASSERT_FALSE(highlighted);
  Frames(1);
  EXPECT_FALSE(Shown());
}

}  // namespace
