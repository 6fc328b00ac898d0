/*
 * Checks how DynamicContentSize resizes a container and places its children along one axis. Each
 * test starts from a 300 by 80 list under a canvas. A SetSizeAndChildern message asks for the
 * layout, and one frame must pass before the new sizes and positions can be read.
 */
#include "game/menus/DynamicContentSize.h"

#include <vector>

#include "tests/platform/ui/UIScene.h"

namespace {
class DynamicContentSizeTest : public UISceneTest {
 protected:
  void SetUp() override {
    UISceneTest::SetUp();
    list = MakeRect("List", MakeCanvas(), {300, 80});
    sizer = list->object().AddComponent<DynamicContentSize>();
  }
  std::vector<RectTransform*> AddChildren(const std::vector<Vec2>& sizes) {
    std::vector<RectTransform*> children;
    for (Vec2 size : sizes) children.push_back(MakeRect("Item", &list->object(), size, {40, 40}));
    return children;
  }
  void LayOut() {
    list->object().SendMessage("SetSizeAndChildern");
    Frames(1);
  }

  RectTransform* list = nullptr;
  DynamicContentSize* sizer = nullptr;
};

// The first child gives the item height of 100, with 10 between and around the items: 3 * 110 + 10
// = 340. The top edge is then at 170, so the first centre is at 170 - 10 - 50 = 110 and the next
// ones are 110 lower each.
TEST_F(DynamicContentSizeTest, AColumnStacksItsChildrenFromTheTopAtTheFirstChildsHeight) {
  const auto children = AddChildren({{120, 100}, {50, 60}, {300, 100}});
  children[1]->object().setLocalScale({2, 2, 1});
  list->object().SendMessage("SetSizeAndChildern");
  EXPECT_EQ(list->size(), (Vec2{300, 80})) << "waits for the end of the frame";
  Frames(1);

  EXPECT_EQ(list->size(), (Vec2{300, 340}));
  const float expectedY[] = {110, 0, -110};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(children[i]->object().localPosition(), (Vec3{0, expectedY[i], 0})) << "child " << i;
    EXPECT_EQ(children[i]->size(), (Vec2{300, 100})) << "child " << i;
    EXPECT_EQ(children[i]->object().localScale(), (Vec3{1, 1, 1})) << "child " << i;
  }
}

// The width is 2 * (50 + 10) + 10 = 130, and the first child's centre is at 65 - 10 - 25 = 30,
// right of the second.
TEST_F(DynamicContentSizeTest, ARowRunsFromTheRightEndAtTheFirstChildsWidth) {
  sizer->isVertical = false;
  const auto children = AddChildren({{50, 20}, {70, 20}});
  LayOut();
  EXPECT_EQ(list->size(), (Vec2{130, 80}));
  EXPECT_EQ(children[0]->object().localPosition(), (Vec3{30, 0, 0}));
  EXPECT_EQ(children[1]->object().localPosition(), (Vec3{-30, 0, 0}));
  EXPECT_EQ(children[1]->size(), (Vec2{50, 80}));
  EXPECT_EQ(sizer->itemSize, 50);
}

TEST_F(DynamicContentSizeTest, AContainerWithoutChildrenIsLeftAsItIs) {
  LayOut();
  EXPECT_EQ(list->size(), (Vec2{300, 80}));
}
}  // namespace
