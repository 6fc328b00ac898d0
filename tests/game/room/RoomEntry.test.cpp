/*
 * Enters the real Room scene headless and compares what entry built with the catalogue rows found
 * in ItemsData::ActiveRoom afterwards. HintName and HasHint restate the hint rules apart from the
 * scene's own code, so the main test can work out the expected hint names row by row and compare
 * them with the renderers the scene holds. The later tests cover screen scaling, the pause at
 * entry, when the tutorial runs, a room number without rows and the stored sound switches.
 * Settings that entry reads are made between Boot and Load, since a change after the load would
 * come too late.
 */
#include <cmath>
#include <map>
#include <set>

#include "game/content/ItemsData.h"
#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/interaction/Tutorial.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/list/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/room/RoomFixture.h"

namespace {
class RoomEntryTest : public RoomFixture {};


// Replaces each "_A" wherever it stands, then adds the prefix: X_A_A gives HLP_X_B_B. The loop
// ends because a replacement cannot form a new "_A". X_A and X_B both give HLP_X_B, so a hint name
// need not point to a single item name.
std::string HintName(const std::string& name) {
  std::string m = name;
  for (std::size_t at; (at = m.find("_A")) != std::string::npos;) m.replace(at, 2, "_B");
  return "HLP_" + m;
}

// Turned and sprite-changing rows get a hint whatever their other fields say; moved rows get one
// unless DESTROY_WITH_I_H is set; other actions, cleaning among them, get none. An action added
// later falls to the default, and a hint built for it would then fail the comparison of names.
bool HasHint(const ItemData& d) {
  switch (d.ACTION) {
    case ItemActionType::rotate:
    case ItemActionType::changeSprite:
      return true;
    case ItemActionType::move:
    case ItemActionType::moveAndChangeSprite:
      return !d.DESTROY_WITH_I_H;
    default:
      return false;
  }
}

// Every row of every room, checked against what entry built for it.
TEST_F(RoomEntryTest, EveryRoomBuildsExactlyItsRowsWithTheirToolsAndHiddenHints) {
  // Vertical offset of the background picture by room number. at() throws for a missing key, so
  // raising the loop's upper bound needs a new entry here too.
  const std::map<int, float> offsets = {{1, -50}, {2, -20}, {3, -30}, {4, 58}, {5, 0}, {6, -30}, {7, -40}, {8, 58}};
  for (int room = 1; room <= 8; ++room) {
    SCOPED_TRACE("room " + std::to_string(room));
    Enter(room);
    const std::string group = "Room" + std::to_string(room);
    SceneObject* anchors = Find("ImageBG/" + group);
    // Any also reaches inactive objects, which this lookup needs: HelpImageBG is switched off once
    // the room is entered.
    SceneObject* hintAnchors = Any("HintCanvas/HelpImageBG/" + group);
    ASSERT_NE(anchors, nullptr);
    ASSERT_NE(hintAnchors, nullptr);

    std::array<int, 3> cleanPerSlot{0, 0, 0};
    // A multiset, because rows whose keys differ only after the '*' give the same hint name and
    // each needs its own image. A plain set would let a missing or doubled image pass.
    std::multiset<std::string> expectedHints;
    std::size_t rows = 0;
    for (const auto& [key, d] : *ItemsData::ActiveRoom) {
      ++rows;
      SCOPED_TRACE(key);
      // A key without '*' is kept whole, since find then gives npos and substr runs to the end.
      const std::string name = key.substr(0, key.find('*'));
      // Rows sharing a name ("Cobweb*1", "Cobweb*2") are told apart by their start anchors.
      Item* item = nullptr;
      // A row may list several start anchors and its item can be on any of them, so each is tried.
      // The anchor must hold exactly one child: two items put on the same anchor make the lookup
      // fail.
      for (const std::string& start : ItemData::SplitList(d.START_POS_ANCHORS, false))
        if (SceneObject* anchor = anchors->FindChild(start); anchor && anchor->childCount() == 1 &&
                                                             anchor->child(0)->name() == name)
          item = anchor->child(0)->GetComponent<Item>();
      ASSERT_NE(item, nullptr) << "no object on any of " << d.START_POS_ANCHORS;
      SceneObject& o = item->object();
      EXPECT_EQ(o.localPosition(), Vec3(0, 0, 0));
      EXPECT_EQ(o.localScale(), Vec3(d.SCALE.x, d.SCALE.y, 1));
      EXPECT_FLOAT_EQ(o.localRotation(), static_cast<float>(d.START_ROT));
      EXPECT_EQ(item->itemActionType, d.ACTION);
      EXPECT_FLOAT_EQ(item->startRotation, static_cast<float>(d.START_ROT));
      EXPECT_FLOAT_EQ(item->endRotation, d.EndAngle());
      EXPECT_FLOAT_EQ(item->endScaleFactor, d.END_SCALE_FACTOR);
      EXPECT_EQ(item->itemHolder, d.ITEM_HOLDER);
      EXPECT_EQ(item->destroyWithItemHolder, d.DESTROY_WITH_I_H);
      EXPECT_EQ(item->DepnedentItemsList, d.ITEMS_LIST);
      // Taken before dirt is pushed back behind the room's other objects.
      const Vec3 start = o.position() - Vec3(0, 0, d.ACTION == ItemActionType::clean ? 0.1f : 0);
      // Compared with a tolerance, because adding 0.1 to z and taking it off again need not give
      // back the same float.
      EXPECT_NEAR(item->StartPosition.x, start.x, 1e-5f);
      EXPECT_NEAR(item->StartPosition.y, start.y, 1e-5f);
      EXPECT_NEAR(item->StartPosition.z, start.z, 1e-5f);
      // These three actions finish at a named anchor. For the others EndPosition must stay empty,
      // which the else branch checks.
      const bool ends = d.ACTION == ItemActionType::move || d.ACTION == ItemActionType::moveAndChangeSprite ||
                        d.ACTION == ItemActionType::changeSprite;
      if (ends) {
        ASSERT_TRUE(item->EndPosition) << d.END_POS_ANCHOR;
        EXPECT_EQ(item->EndPosition->name(), d.END_POS_ANCHOR);
        EXPECT_EQ(item->EndPosition->parent(), anchors);
        // An empty END_POS_ANCHOR2 means no alternatives. It is tested before splitting, so the
        // expected count does not rest on what SplitList makes of an empty text.
        EXPECT_EQ(item->alternativeEndPositions.size(), d.END_POS_ANCHOR2.empty() ? 0u : ItemData::SplitList(d.END_POS_ANCHOR2, false).size());
        EXPECT_EQ(item->alternativePrefabsName, d.PREFAB2);
      } else {
        EXPECT_FALSE(item->EndPosition);
      }
      if (d.ACTION == ItemActionType::clean) {
        // The duster is slot 1, the brush slot 2 and any other tool slot 3. The slot picks both
        // the counter, at slot - 1, and the layer: a brush row raises cleanPerSlot[1] and must lie
        // on Tool2Interact.
        const int slot = static_cast<int>(d.TOOL) == static_cast<int>(ToolType::duster) ? 1
                         : d.TOOL == ToolType::brush                                     ? 2
                                                                                         : 3;
        ++cleanPerSlot[slot - 1];
        EXPECT_EQ(Layers::LayerToName(o.layer()), "Tool" + std::to_string(slot) + "Interact");
        // It is the anchor that is pushed back; the item's own local position was already checked
        // to be zero.
        EXPECT_FLOAT_EQ(o.parent()->position().z, 0.1f);
      }
      if (HasHint(d)) {
        expectedHints.insert(HintName(name));
        // A turned object's hint shows where it hangs, the others' where they belong.
        const std::string twin = d.ACTION == ItemActionType::rotate ? o.parent()->name() : d.END_POS_ANCHOR;
        // The hint group repeats the room's anchor names, so the name found on the room side is
        // looked up again under the hint side's parent.
        SceneObject* place = hintAnchors->FindChild(twin);
        ASSERT_NE(place, nullptr) << twin;
        SceneObject* hint = place->FindChild(HintName(name));
        ASSERT_NE(hint, nullptr) << HintName(name) << " under " << twin;
        const float f = d.END_SCALE_FACTOR;
        EXPECT_EQ(hint->localPosition(), Vec3(0, 0, 0));
        // The end scale applies to all three axes, while the item itself keeps z at 1: SCALE (2,
        // 3) with a factor of 0.5 gives (1, 1.5, 0.5).
        EXPECT_EQ(hint->localScale(), Vec3(d.SCALE.x * f, d.SCALE.y * f, f));
        EXPECT_FLOAT_EQ(hint->localRotation(), d.EndAngle());
      }
    }
    EXPECT_EQ(rows, ItemsData::ActiveRoom->size());
    EXPECT_EQ(Static("GameData.TotalTasks"), rows);
    EXPECT_EQ(Get<Text>("Canvas/HUD/RightPanel/TaskCounter/txtAllTasks")->text(), std::to_string(rows));
    EXPECT_EQ(Get<Text>("Canvas/HUD/RightPanel/TaskCounter/txtCompletedTasks")->text(), "0");
    EXPECT_EQ(RoomScene::ToolActionsLeft, cleanPerSlot);
    std::size_t items = 0;
    // The row loop proves that each row has its item; this count notices an extra one elsewhere
    // under the anchors. The callback returns false each time so that the visit goes on through
    // all active objects.
    SceneObject::VisitActive([&](SceneObject& o) {
      if (auto* i = o.GetComponent<Item>(); i && i->enabled() && o.IsChildOf(anchors)) ++items;
      return false;
    });
    EXPECT_EQ(items, rows) << "one object a row, nothing else";

    // The hint images: each under the hint twin of its anchor, transparent, inert;
    // the chandelier's lamp, its first child, fades with it.
    std::multiset<std::string> hints;
    for (const auto& renderer : RoomScene::instance->hintSprites()) {
      ASSERT_TRUE(renderer);
      EXPECT_EQ(renderer->color(), Color(1, 1, 1, 0));
      EXPECT_EQ(renderer->sortingLayerName(), "HINT");
      SceneObject& h = renderer->object();
      hints.insert(h.name());
      // The lamp counts towards the names and must match in colour and layer, but it is a child of
      // a hint and not a hint itself, so the checks below are skipped for it.
      if (h.name() == "Chandelier") continue;
      EXPECT_TRUE(h.IsChildOf(hintAnchors)) << h.name();
      EXPECT_FALSE(h.GetComponent<Collider2D>()->enabled());
      EXPECT_FALSE(h.GetComponent<Item>()->enabled());
    }
    // No row stands for the lamp, so its name is added once the rows are done: an expected
    // HLP_Chandelier brings one plain Chandelier with it.
    if (expectedHints.contains("HLP_Chandelier")) {
      expectedHints.insert("Chandelier");
      EXPECT_TRUE(LogHas("SP SL"));
    }
    EXPECT_EQ(hints, expectedHints);
    EXPECT_FALSE(Any("HintCanvas/HelpImageBG")->activeSelf());
    EXPECT_EQ(Get<CanvasGroup>("HintCanvas/HelpImageBG")->alpha(), 0);

    // The picture and its offset; the other rooms' groups are gone after the frame.
    EXPECT_EQ(Get<Image>("RoomCanvas/ImageBG/BG")->sprite()->path, "BGCompressed/" + group);
    EXPECT_EQ(Get<Image>("HintCanvas/HelpImageBG/BG")->sprite()->path, "BGCompressed/" + group);
    EXPECT_TRUE(Get<Image>("HintCanvas/HelpImageBG/BG")->enabled());
    // Both pictures must take the same offset, or the overlay's background would be shifted
    // against the room's.
    EXPECT_EQ(Get<RectTransform>("RoomCanvas/ImageBG/BG")->anchoredPosition(), Vec2(0, offsets.at(room)));
    EXPECT_EQ(Get<RectTransform>("HintCanvas/HelpImageBG/BG")->anchoredPosition(), Vec2(0, offsets.at(room)));
    for (int other = 1; other <= 8; ++other)
      if (other != room) {
        EXPECT_EQ(Any("RoomCanvas/ImageBG/Room" + std::to_string(other)), nullptr);
        EXPECT_EQ(Any("HintCanvas/HelpImageBG/Room" + std::to_string(other)), nullptr);
      }

    // Tools in their slots, numbered by slot.
    for (int slot = 1; slot <= 3; ++slot) {
      SceneObject* mask = Find("Tool0" + std::to_string(slot) + "Mask");
      ASSERT_NE(mask, nullptr);
      // An assertion that stops the test, because child(0) is used right after it.
      ASSERT_EQ(mask->childCount(), 1);
      auto* tool = mask->child(0)->GetComponent<CleaningTool>();
      ASSERT_NE(tool, nullptr);
      EXPECT_EQ(tool->ToolNo, slot);
      EXPECT_EQ(mask->child(0)->localScale(), Vec3(1, 1, 1));
    }
    // A room that has the right objects but logged a warning or an error on the way still fails.
    EXPECT_EQ(Problems(), std::vector<std::string>{});
  }
}

// 1920x1080 is the size at which the scale is 1. A wider screen gets more, 1.0156 at 2160x1080,
// and a narrower one less, 0.9689 at 1440x1080. The tolerance of 5e-5 is half a unit in the fourth
// decimal, the precision of the expected numbers.
TEST_F(RoomEntryTest, TheRoomFitsTheScreen) {
  struct Case {
    int width, height;
    float scale;
  };
  for (const Case& c : {Case{1920, 1080, 1}, Case{2160, 1080, 1.0156f}, Case{1440, 1080, 0.9689f},
                        Case{2532, 1170, 1.0270f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    HeadlessOptions options = DefaultOptions();
    options.width = c.width;
    options.height = c.height;
    Enter(1, options);
    // The room and its hint overlay must scale alike, or hints would no longer lie over the places
    // they point to.
    for (const char* container : {"RoomCanvas/ImageBG", "HintCanvas/HelpImageBG"}) {
      const Vec3 s = Any(container)->localScale();
      EXPECT_NEAR(s.x, c.scale, 5e-5f) << container;
      EXPECT_EQ(s.x, s.y);
      EXPECT_EQ(s.x, s.z);
    }
  }
}

// Brackets the release between two moments: still paused at 1.9 seconds, running at 2.05. The
// values checked before that are those entry sets for room 2, with its 270 seconds.
TEST_F(RoomEntryTest, PlayIsReleasedTwoSecondsAfterEntry) {
  Enter(2);
  EXPECT_EQ(Static("RoomScene.bPause"), true);
  EXPECT_EQ(Static("GameData.CurrentLevel"), 2);
  EXPECT_EQ(Static("GameData.TimeLeft"), 270);
  EXPECT_EQ(Static("GameData.HintsLeft"), 3);
  EXPECT_EQ(Get<Image>("Canvas/HUD/RightPanel/btnHints/Badge")->sprite()->path, "Room/HintBadge3");
  Seconds(1.9);
  EXPECT_EQ(Static("RoomScene.bPause"), true);
  Seconds(0.15);
  EXPECT_EQ(Static("RoomScene.bPause"), false);
}

// Its anchors are room 1's: anywhere else it could never end and would lock
// the room (a store from before it was recorded, a room opened directly).
TEST_F(RoomEntryTest, TheTutorialRunsOnlyInRoomOneUntilItHasBeenShown) {
  struct Case {
    bool shownBefore, testTutorial;
    int room;
    bool runs;
  };
  // The tutorial is expected in room 1 when it was not shown before or testTutorial is set. The
  // last case sets the flag in room 8 and still expects none, so the room number outweighs the
  // flag.
  for (const Case& c : {Case{false, false, 1, true}, Case{true, false, 1, false}, Case{true, true, 1, true},
                        Case{false, false, 2, false}, Case{false, true, 8, false}}) {
    SCOPED_TRACE(std::to_string(c.shownBefore) + std::to_string(c.testTutorial) + " room " + std::to_string(c.room));
    // Boot and Load are called separately, as Enter would load the room before the preference and
    // the flag could be set.
    Boot();
    if (c.shownBefore) Preferences::SetInt("TUTORIAL", 1);
    GameData::TestTutorial = c.testTutorial;
    RoomScene::selectedRoom = c.room;
    ASSERT_TRUE(Load("Room"));
    Frames(1);
    EXPECT_EQ(Static("Tutorial.bTutorial"), c.runs);
    EXPECT_EQ(Get<Tutorial>("Main Camera")->enabled(), c.runs);
    EXPECT_EQ(Any("Canvas/TutorialOverlay") != nullptr, c.runs) << "the overlay goes with a tutorial already shown";
    // Without the tutorial the clock must run: 3.1 seconds cover the two-second entry pause and
    // leave 1.1 for at least one tick.
    if (c.runs) continue;
    const int time = GameData::TimeLeft;
    Seconds(3.1);
    EXPECT_LT(GameData::TimeLeft, time) << "the room plays";
  }
}

// The catalogue keeps its last room's table for a room it does not know; the
// room must not build that table again under the wrong number.
TEST_F(RoomEntryTest, ARoomWithoutACatalogueBuildsNoObjects) {
  // Room 3 comes first and the program is not booted again, so its table is still there when room
  // 9 is entered.
  Enter(3);
  Reenter(9);
  EXPECT_EQ(Static("GameData.TotalTasks"), 0);
  EXPECT_EQ(Get<Text>("Canvas/HUD/RightPanel/TaskCounter/txtAllTasks")->text(), "0");
  EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{0, 0, 0}));
  std::size_t items = 0;
  SceneObject::VisitActive([&](SceneObject& o) {
    // The comparison adds 0 or 1. Disabled items count here too, unlike in the count by rows
    // above, so leftover hint copies on active objects would also show.
    items += o.GetComponent<Item>() != nullptr;
    return false;
  });
  EXPECT_EQ(items, 0u);
}

TEST_F(RoomEntryTest, TheOptionsMenuShowsTheStoredSoundAndMusicSwitches) {
  struct Case {
    int sound;
    int music;  // -1: never stored, as before the music was first switched
  };
  for (const Case c : {Case{1, -1}, Case{0, 0}, Case{1, 0}, Case{0, 1}}) {
    Boot();
    Preferences::SetInt("SoundOn", c.sound);
    // With -1 the key stays unset, and the check below then expects the music to count as switched
    // on.
    if (c.music >= 0) Preferences::SetInt("MusicOn", c.music);
    RoomScene::selectedRoom = 1;
    ASSERT_TRUE(Load("Room"));
    Frames(1);
    Get<RoomScene>("Main Camera")->btnMenuClick();
    Seconds(0.3);
    const std::string panel = "Canvas/HUD/RightPanel/MoreOptionsMenu/Panel/";
    // The SoundOnOff and MusicOnOff images mark the off state, so they are enabled when the stored
    // value is 0.
    EXPECT_EQ(Get<Image>(panel + "BtnSound/SoundOnOff")->enabled(), c.sound == 0) << c.sound << " " << c.music;
    EXPECT_EQ(Get<Image>(panel + "BtnMusic/MusicOnOff")->enabled(), c.music == 0) << c.sound << " " << c.music;
  }
}
}  // namespace
