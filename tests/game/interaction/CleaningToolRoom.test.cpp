// The tools in the real "Room" scene, touched through the event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interaction/CleaningTool.h"
#include "game/menus/EscapeButtonManager.h"
#include "game/menus/MenuManager.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"
#include "tests/game/interaction/ItemHands.h"
#include "tests/support/GameHarness.h"

namespace {
// Drives the three cleaning tools and the pause pop-up of the real room through pointer and key
// input, then checks counters, sounds and slot pictures. Each test starts with Enter, which loads
// the room and fills the tool table the other helpers read. A drop spends tool actions at once,
// while the completed count and the tool's return take further frames, so the tests wait between
// dropping and checking.
class RoomToolsTest : public GameHarness {
 protected:
  void Enter(int room) {
    Boot();
    // Must be set before the scene loads.
    Preferences::SetInt("TUTORIAL", 1);  // the tutorial has its own tests
    RoomScene::selectedRoom = room;
    ASSERT_TRUE(Load("Room"));
    Seconds(2.1);  // the entry pause
    for (int slot = 1; slot <= 3; ++slot)
      tools[slot - 1] = SceneObject::Find("Tool0" + std::to_string(slot) + "Mask")->GetComponentInChildren<CleaningTool>();
  }

  CleaningTool* Tool(int slot) const { return tools[slot - 1]; }
  static std::vector<SceneObject*> All(const std::string& name) {
    std::vector<SceneObject*> found;
    // The visitor returns false so that the walk goes on and gathers each match.
    SceneObject::VisitActive([&](SceneObject& o) {
      if (o.name() == name) found.push_back(&o);
      return false;
    });
    return found;
  }
  static bool InactiveShown(int slot) {
    return Any("Tool0" + std::to_string(slot) + "/toolInactive")->GetComponent<Image>()->enabled();
  }
  static SceneObject* Any(const std::string& path) { return StateDump::FindByPath(path); }

  // Picks the tool up at its centre and lets go with its centre on `world`.
  void DropTool(int slot, Vec3 world) {
    // The last argument is 0 because a tool sits right under the finger, unlike an item, which
    // rides above it.
    ItemHands([this] { Frames(1); }, runtime->frameSeconds()).DragTo(Tool(slot)->object(), world, 0);
  }
  void WaitUntilHome() {
    // The cap of 600 frames ends the loop even if the tool never gets home.
    for (int i = 0; i < 600 && CleaningTool::activeToolNo != 0; ++i) Frames(1);
  }
  int Completed() { return Static("GameData.CompletedTasks").get<int>(); }
  int Errors() { return runtime->mixer().startCount("Sounds/Error"); }
  int Clicks() { return runtime->mixer().startCount("Sounds/ToolClick"); }

  CleaningTool* tools[3] = {};
};

TEST_F(RoomToolsTest, TheDusterCleansRoomOnesCobwebsAndIsThenUsedUp) {
  Enter(1);
  const std::vector<SceneObject*> cobwebs = All("Cobweb");
  ASSERT_EQ(cobwebs.size(), 2u);
  EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{2, 2, 2}));
  // Positions are copied before the first drop, so no cobweb pointer is used once cleaning has
  // begun.
  std::vector<Vec3> spots;
  for (SceneObject* c : cobwebs) spots.push_back(c->position());
  for (const Vec3& spot : spots) {
    // One drop can clean two pieces, and dragging a used-up tool plays the error sound, which
    // would break the zero errors expected below.
    if (!Tool(1)->usedUp()) DropTool(1, spot);
    WaitUntilHome();
  }
  Seconds(1.5);
  EXPECT_EQ(Completed(), 2);
  EXPECT_EQ(Errors(), 0);
  EXPECT_TRUE(Tool(1)->usedUp());
  EXPECT_TRUE(InactiveShown(1));
  EXPECT_FALSE(InactiveShown(2));
  EXPECT_FALSE(InactiveShown(3));

  // The count so far is the baseline: a used-up tool must add no click and must not become the
  // active one.
  const int clicks = Clicks();
  DropTool(1, {0, 0, 0});
  EXPECT_EQ(Clicks(), clicks);
  EXPECT_EQ(CleaningTool::activeToolNo, 0);
}

TEST_F(RoomToolsTest, TheSpongeIsRefusedOnACobweb) {
  Enter(1);
  const Vec3 cobweb = All("Cobweb").front()->position();
  DropTool(3, cobweb);
  EXPECT_EQ(Errors(), 1);
  WaitUntilHome();
  Seconds(1.5);
  EXPECT_EQ(Completed(), 0);
  EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{2, 2, 2}));
  EXPECT_EQ(All("Cobweb").size(), 2u);
}

TEST_F(RoomToolsTest, TheBrushCleansTwoPiecesOfDirtWithOneDrop) {
  Enter(1);
  std::vector<SceneObject*> dirt = All("Dirt");
  ASSERT_EQ(dirt.size(), 2u);
  const Vec3 at = dirt[0]->position();
  // With the first piece at x = 1, the second moves to 1.4 and the brush lands at 1.2, 0.2 from
  // both.
  dirt[1]->setPosition({at.x + 0.4f, at.y, at.z});
  DropTool(2, {at.x + 0.2f, at.y, at.z});
  // Checked with no wait: slot 2 falls from 2 to 0 on the drop itself.
  EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{2, 0, 2}));
  EXPECT_TRUE(Tool(2)->usedUp());
  Seconds(1.5);
  EXPECT_EQ(Completed(), 2);
  // The slot's inactive picture is checked only after the tool is back.
  WaitUntilHome();
  Seconds(0.1);
  EXPECT_TRUE(InactiveShown(2));
}

TEST_F(RoomToolsTest, RoomPopUpsLeaveTheBackKeyStackAlone) {
  Enter(1);
  // The room's own entry is the only one, and opening or closing a pop-up must neither push nor
  // pop.
  const std::vector<std::string> base{"btnPauseClick"};
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, base);
  MenuManager* menus = MenuManager::OfScene();
  ASSERT_NE(menus, nullptr);
  menus->ShowPopUpMenu(Any("Canvas/PopUps/PopUpPause"));
  EXPECT_EQ(MenuManager::activeMenu, "PopUpPause");
  Seconds(0.5);
  menus->ClosePopUpMenu(Any("Canvas/PopUps/PopUpPause"));
  Seconds(0.5);
  EXPECT_FALSE(Any("Canvas/PopUps/PopUpPause")->activeSelf());
  EXPECT_EQ(MenuManager::activeMenu, "");
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, base);
  Back();
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, base);
  EXPECT_FALSE(EscapeButtonManager::instance->bDisableEsc) << "refused in the tutorial, the key stays armed";
}
}  // namespace
