// An interface written as scene content lays out once loaded, whatever the
// order its fields are bound and its objects woken in.
#include "platform/core/Screen.h"
#include "platform/render/list/RenderList.h"
#include "platform/render/list/RenderListBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRaycaster.h"
#include "tests/platform/content/ContentFixture.h"

namespace {
using nlohmann::json;

class UIContentTest : public ContentTest {
 protected:
  // The size is set after the engine starts and before any scene loads, so the pixel positions
  // expected below can be worked out from 1920 x 1080.
  void SetUp() override {
    ContentTest::SetUp();
    Screen::SetSize(1920, 1080);
  }
};

// A canvas holding a half-transparent popup with a close button, and after it a lowered input
// blocker. btnClose lists its Image before its RectTransform and its parent lists them the other
// way round, so loading has to cope with both orders.
json PopupScene() {
  const json stretched = {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
                          {"offsetMin", {0, 0}},     {"offsetMax", {0, 0}}};
  return json::array({{
      {"name", "Canvas"},
      {"components", {{{"type", "Canvas"}, {"sortingOrder", 2}}}},
      {"children",
       {{{"name", "PopUpPause"},
         {"components", {stretched, {{"type", "CanvasGroup"}, {"alpha", 0.5}}}},
         {"children",
          {{{"name", "btnClose"},
            {"components",
             {{{"type", "Image"}, {"color", {1, 0, 0, 1}}},
              {{"type", "RectTransform"},
               {"anchorMin", {1, 1}},
               {"anchorMax", {1, 1}},
               {"anchoredPosition", {-100, -100}},
               {"sizeDelta", {120, 80}}},
              {{"type", "Button"}, {"interactable", true}}}}}}}},
        {{"name", "BlockAll"}, {"components", {{{"type", "InputBlocker"}, {"blocksRaycasts", false}}}}}}},
  }});
}

TEST_F(UIContentTest, ALoadedInterfaceIsLaidOutDrawnAndTouchable) {
  AddScene("Home", PopupScene());
  ASSERT_TRUE(engine->LoadSceneNow("Home")) << ::testing::PrintToString(Errors());
  SceneObject* close = SceneObject::Find("Canvas/PopUpPause/btnClose");
  ASSERT_NE(close, nullptr);

  // The stretched popup fills the screen, so anchor (1, 1) is the corner (1920, 1080). The offset
  // of -100 puts the button's centre at (1820, 980), and its 120 x 80 size gives x 1760 to 1880
  // and y 940 to 1020.
  const Rect r = close->GetComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(r.xMin, 1920 - 160, 1e-2);
  EXPECT_NEAR(r.yMin, 1080 - 140, 1e-2);
  EXPECT_NEAR(r.xMax, 1920 - 40, 1e-2);
  EXPECT_NEAR(r.yMax, 1080 - 60, 1e-2);

  RenderList list;
  RenderListBuilder().Build(list);
  // The button's Image is the only graphic in the scene. Its opaque red is halved by the group's
  // alpha of 0.5, and premultiplying brings red down to 0.5 as well.
  ASSERT_EQ(list.quads().size(), 1u);
  EXPECT_EQ(list.quads()[0].premultipliedColor, (Color{0.5f, 0, 0, 0.5f}));

  const Vec2 centre = r.center();
  std::vector<UIHit> hits = UIRaycaster::RaycastAll(centre);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object, close);
  EXPECT_EQ(hits[0].sortingOrder, 2);

  // BlockAll comes after PopUpPause among the canvas's children and so lies above it. Once raised,
  // it is the single hit and the button no longer appears.
  SceneObject::Find("Canvas/BlockAll")->GetComponent<InputBlocker>()->setBlocksRaycasts(true);
  hits = UIRaycaster::RaycastAll(centre);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(hits[0].blocksEverythingBelow);
}
}  // namespace
