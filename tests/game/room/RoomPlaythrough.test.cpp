#include <set>

#include "game/content/ItemsData.h"
#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/room/RoomScene.h"
#include "platform/input/InputDriver.h"
#include "platform/prefs/Preferences.h"
#include "tests/game/room/RoomFixture.h"

namespace {
// Every room played to its end with touches only, on a phone held sideways and
// on a 16:9 screen: each object reachable, each place free, nothing of the
// interface in the way.
class RoomPlaythroughTest : public RoomFixture {
 protected:
  static constexpr double kDrag = 0.3;  // a quick, sure hand
  static std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find(';', begin)) != std::string::npos; begin = end + 1)
      parts.push_back(text.substr(begin, end - begin));
    parts.push_back(text.substr(begin));
    return parts;
  }
  Vec2 At(SceneObject* o) { return o ? InputDriver::ScreenPointOf(*o) : Vec2{}; }
  // The row's object, on whichever of its start anchors entry chose.
  SceneObject* ObjectOf(const std::string& key, const ItemData& d) {
    const std::string name = key.substr(0, key.find('*'));
    for (const std::string& start : Split(d.START_POS_ANCHORS))
      if (SceneObject* a = Find(group + start); a && a->childCount() == 1 && a->child(0)->name() == name)
        return a->child(0);
    ADD_FAILURE() << key << " is on none of " << d.START_POS_ANCHORS;
    return nullptr;
  }
  void Act(const std::string& key, const ItemData& d) {
    SCOPED_TRACE(key);
    SceneObject* o = ObjectOf(key, d);
    if (!o) return;
    const int before = done();
    // A carried object is held above the finger.
    const Vec2 held(0, Item::kHeldAboveFingerPx);
    switch (d.ACTION) {
      case ItemActionType::clean: {
        const int slot = d.TOOL == ToolType::duster ? 1 : d.TOOL == ToolType::brush ? 2 : 3;
        const char* tool[] = {"", "Duster", "Brush", "Sponge"};
        input().Drag(At(Find("Tool0" + std::to_string(slot) + "Mask/" + tool[slot])), At(o), kDrag);
        break;
      }
      case ItemActionType::dispose:
        input().Drag(At(o), At(Find(group + "Trash")) - held, kDrag);
        break;
      case ItemActionType::move:
      case ItemActionType::moveAndChangeSprite:
        input().Drag(At(o), At(Find(group + d.END_POS_ANCHOR)) - held, kDrag);
        break;
      default:
        input().Tap(At(o));
    }
    // Until the task is reported and the tool, if one was used, is home again.
    for (int frame = 0; frame < 240 && (done() != before + 1 || CleaningTool::activeToolNo != 0); ++frame) Frames(1);
    EXPECT_EQ(done(), before + 1) << "the touch did not finish the task";
  }
  int done() { return Static("GameData.CompletedTasks").get<int>(); }

  std::string group;
};

TEST_F(RoomPlaythroughTest, EveryRoomIsPlayedToItsEndWithTouchesAlone) {
  HeadlessOptions phone = DefaultOptions();
  phone.width = 2532;
  phone.height = 1170;
  phone.pixelRatio = 3;
  for (const HeadlessOptions& screen : {phone, DefaultOptions()})
  for (int room = 1; room <= 8; ++room) {
    SCOPED_TRACE("room " + std::to_string(room) + " on " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
    Boot(screen);
    Preferences::SetInt("TUTORIAL", 1);  // seen before: the room is free to play
    Reenter(room);
    Seconds(2.1);
    group = "ImageBG/Room" + std::to_string(room) + "/";

    // Dirt first, then what is finished in place, then what is carried; the
    // containers last, once everything is inside them.
    std::set<std::string> holders;
    for (const auto& [key, d] : *ItemsData::ActiveRoom)
      if (!d.ITEMS_LIST.empty()) holders.insert(key);
    auto phase = [&](const ItemData& d, const std::string& key) {
      if (holders.contains(key)) return 4;
      switch (d.ACTION) {
        case ItemActionType::clean: return 0;
        case ItemActionType::rotate:
        case ItemActionType::changeSprite:
        case ItemActionType::eraseSprite: return 1;
        case ItemActionType::dispose: return 2;
        default: return 3;
      }
    };
    for (int p = 0; p <= 4; ++p)
      for (const auto& [key, d] : *ItemsData::ActiveRoom)
        if (phase(d, key) == p) Act(key, d);
    Seconds(1.5);
    EXPECT_EQ(done(), Static("GameData.TotalTasks").get<int>());
    EXPECT_TRUE(Any(room == 8 ? "Canvas/PopUps/PopUpWIN" : "Canvas/PopUps/PopUpLevelCompleted")->activeSelf());
    EXPECT_EQ(Problems(), std::vector<std::string>{});
  }
}
}  // namespace
