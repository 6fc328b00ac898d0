/*
 * Measures the room's side panels and popups on phones and tablets of several shapes, in device
 * pixels. Each case boots room 2 with a given screen size, pixel ratio and safe area, brings the
 * HUD or a popup into the wanted state, and compares screen rectangles with the safe area, with
 * each other and with the size of a finger. The safe insets and the text measurer are process-wide
 * settings, so they are set around each case and put back afterwards.
 */
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/menus/MenuManager.h"
#include "platform/core/Screen.h"
#include "platform/render/gl/Font.h"
#include "platform/render/gl/FontMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/room/RoomFixture.h"
#include "tests/support/PanelFace.h"

namespace {
const char* const kHud = "Canvas/HUD/";
// What the player reads or touches at the room's sides.
const std::vector<std::string> kElements = {
    "LeftPanel/Tool01/Tool01Mask", "LeftPanel/Tool02/Tool02Mask", "LeftPanel/Tool03/Tool03Mask",
    "RightPanel/Timer",           "RightPanel/TaskCounter",      "RightPanel/btnHints",
    "RightPanel/BtnPause",        "RightPanel/BtnMenu",
};
// Everything that takes a touch: timer and task counter are left out, and the options menu's
// buttons are added. The list is used for the finger size alone, not for overlaps or the safe
// area.
const std::vector<std::string> kButtons = {
    "LeftPanel/Tool01/Tool01Mask", "LeftPanel/Tool02/Tool02Mask", "LeftPanel/Tool03/Tool03Mask",
    "RightPanel/btnHints",         "RightPanel/BtnPause",         "RightPanel/BtnMenu",
    "RightPanel/MoreOptionsMenu/Panel/BtnSound", "RightPanel/MoreOptionsMenu/Panel/BtnMusic",
    "RightPanel/MoreOptionsMenu/Panel/BtnMoreApps",
};

struct Phone {
  const char* what;
  int width;
  int height;
  float pixelRatio;
  // In the order left, right, top, bottom: {141, 0, 0, 63} is a notch on the left and a home bar
  // below.
  ScreenInsets insets;  // device pixels
};

// Strict comparisons, so rectangles that merely share an edge do not overlap: 0 to 10 and 10 to 20
// are clear of each other.
bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

class HudLayoutTest : public RoomFixture {
 protected:
  // The insets are static and would otherwise carry over into the next test of the process.
  void TearDown() override {
    Screen::SetSafeInsets({});
    RoomFixture::TearDown();
  }
  // Room 2 on the phone, with its insets or those given as the room starts.
  void EnterOn(const Phone& phone) { EnterOn(phone, phone.insets); }
  // The insets are set before Enter, so the room's first layout already uses them. Passing others
  // than the phone's own lets a test change them later, while the room runs.
  void EnterOn(const Phone& phone, ScreenInsets insetsAtEntry) {
    HeadlessOptions options = DefaultOptions();
    options.width = phone.width;
    options.height = phone.height;
    options.pixelRatio = phone.pixelRatio;
    Screen::SetSafeInsets(insetsAtEntry);
    Enter(2, options);
  }
  // A missing element fails the test by name and yields an empty rectangle, so the remaining
  // elements are still measured.
  Rect ScreenRectOf(const std::string& element) {
    SceneObject* o = Any(kHud + element);
    EXPECT_NE(o, nullptr) << element;
    return o ? o->GetComponent<RectTransform>()->screenRect() : Rect{};
  }
  // Compares with the phone's own insets, not those given at entry. With a notch left on 2532 x
  // 1170, x must lie in 141 to 2532 and y in 63 to 1170, each with half a pixel of slack; y grows
  // upwards, so the bottom inset limits yMin.
  void ExpectInside(const Phone& phone, const std::string& element) {
    const Rect r = ScreenRectOf(element);
    const ScreenInsets in = phone.insets;
    const float slack = 0.5f;  // rounding of the canvas scale
    EXPECT_TRUE(r.xMin >= in.left - slack && r.yMin >= in.bottom - slack &&
                r.xMax <= phone.width - in.right + slack && r.yMax <= phone.height - in.top + slack)
        << phone.what << ": " << element << " [" << r.xMin << ", " << r.xMax << "] x [" << r.yMin << ", " << r.yMax
        << "]";
  }
};

TEST_F(HudLayoutTest, HudStaysInsideTheSafeAreaWithoutOverlapsAndWithFingerSizedButtons) {
  // Landscape phones from 19.5:9 (a notch on one or both sides, the home bar
  // below) down to 4:3 tablets.
  const Phone phones[] = {
      {"19.5:9, notch left", 2532, 1170, 3, {141, 0, 0, 63}},
      {"19.5:9, notch right", 2532, 1170, 3, {0, 141, 0, 63}},
      {"19.5:9, both sides", 2532, 1170, 3, {141, 141, 0, 63}},
      {"20:9 without insets", 2400, 1080, 2.75f, {}},
      {"16:9 desktop", 1688, 780, 2, {}},
      {"4:3", 1024, 768, 1, {}},
      {"4:3 tablet", 2048, 1536, 2, {0, 0, 0, 40}},
  };
  for (const Phone& phone : phones) {
    EnterOn(phone);
    // The options menu shows its buttons once open.
    ASSERT_TRUE(Tap(std::string(kHud) + "RightPanel/BtnMenu")) << phone.what;
    // Lets the menu finish opening, since its buttons are measured below.
    Seconds(2.5);

    for (const std::string& element : kElements) ExpectInside(phone, element);
    for (size_t i = 0; i < kElements.size(); ++i)
      for (size_t j = i + 1; j < kElements.size(); ++j)
        EXPECT_FALSE(Overlap(ScreenRectOf(kElements[i]), ScreenRectOf(kElements[j])))
            << phone.what << ": " << kElements[i] << " and " << kElements[j];
    // The same finger in device pixels: 132 at ratio 3, 121 at 2.75 and 44 at 1.
    const float finger = 44 * phone.pixelRatio;
    for (const std::string& button : kButtons) {
      const Rect r = ScreenRectOf(button);
      EXPECT_GE(r.xMax - r.xMin, finger) << phone.what << ": " << button;
      EXPECT_GE(r.yMax - r.yMin, finger) << phone.what << ": " << button;
    }
  }
}

// The figures are measured in the font the game draws them in: with the
// fixed-advance measurer "24/24" looks narrower than it is on the screen.
// Rooms have up to 39 tasks; of those counts 24 is the widest in this font,
// as 4:44 is of the times.
TEST_F(HudLayoutTest, WidestCountsAndTimeStayInsideTheirBadgesClearOfTheIcons) {
  std::ifstream in("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", std::ios::binary);
  // An unreadable file gives an empty string rather than an error here; the ASSERT below then
  // names the font package that is needed.
  std::unique_ptr<Font> font = Font::Load(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_NE(font, nullptr) << "the game's font (fonts-quicksand)";
  const FontMeasurer measurer(*font);
  struct Figure {
    const char* text;
    const char* badge;
  };
  const std::pair<const char*, Figure> figures[] = {
      {"RightPanel/TaskCounter/txtCompletedTasks", {"24", "RightPanel/TaskCounter"}},
      {"RightPanel/TaskCounter/Slash", {"/", "RightPanel/TaskCounter"}},
      {"RightPanel/TaskCounter/txtAllTasks", {"24", "RightPanel/TaskCounter"}},
      {"RightPanel/Timer/txtTimeLeft", {"4:44", "RightPanel/Timer"}},
  };
  const Phone phones[] = {
      {"19.5:9, both sides", 2532, 1170, 3, {141, 141, 0, 63}},
      {"16:9 desktop", 1688, 780, 2, {}},
      {"4:3", 1024, 768, 1, {}},
  };
  for (const Phone& phone : phones) {
    EnterOn(phone);
    // Texts measured from here on use the real font. Only a pointer is handed over, so the
    // measurer must outlive its use.
    TextMeasurer::Use(&measurer);
    // Device pixels per canvas unit, on a canvas 1080 units high: 780 / 1080 = 0.72, so the margin
    // of 10 units is about 7.2 pixels there and 10.8 at a height of 1170.
    const float unit = phone.height / 1080.0f;
    const float margin = 10 * unit;  // canvas units a figure keeps from its badge's rim
    for (const auto& [path, figure] : figures) {
      SceneObject* o = Any(kHud + std::string(path));
      ASSERT_NE(o, nullptr) << path;
      Text* text = o->GetComponent<Text>();
      // Overwrites the room's own figure with the widest one, so the result does not depend on the
      // room's task count or time.
      text->setText(figure.text);
      const RectTransform* t = o->GetComponent<RectTransform>();
      const Rect own = t->rect(), onScreen = t->screenRect();
      // A figure too wide for its field could wrap. The box of the first line would then look
      // narrow enough, so a second line is a failure in itself.
      ASSERT_EQ(text->lines().size(), 1u) << phone.what << ": " << path;
      const Rect box = text->lines().front().box;
      // The line's box is in the text's local units, the badge in screen pixels. One factor, taken
      // from the widths, converts both axes: a field 100 units wide that covers 150 pixels gives
      // 1.5, and a box starting 20 units in starts 30 pixels from the field's left edge.
      const float toScreen = (onScreen.xMax - onScreen.xMin) / (own.xMax - own.xMin);
      const float left = onScreen.xMin + (box.xMin - own.xMin) * toScreen;
      const float right = onScreen.xMin + (box.xMax - own.xMin) * toScreen;
      // The area of the text line rather than of its field, which may reach under the icon without
      // any figure being drawn there.
      const Rect drawn{left, onScreen.yMin + (box.yMin - own.yMin) * toScreen, right,
                       onScreen.yMin + (box.yMax - own.yMin) * toScreen};
      const Rect badge = ScreenRectOf(figure.badge);
      EXPECT_GE(left, badge.xMin + margin) << phone.what << ": " << path << " \"" << figure.text << "\"";
      EXPECT_LE(right, badge.xMax - margin) << phone.what << ": " << path << " \"" << figure.text << "\"";
      EXPECT_FALSE(Overlap(drawn, ScreenRectOf(figure.badge + std::string("/Icon"))))
          << phone.what << ": " << path << " runs into the icon";
    }
    // A badge that touches the edge of the safe area reads as cut off.
    for (const char* badge : {"RightPanel/Timer", "RightPanel/TaskCounter"})
      EXPECT_LE(ScreenRectOf(badge).xMax, phone.width - phone.insets.right - margin) << phone.what << ": " << badge;
    // Taken out before the next room is entered, and before the local measurer is destroyed at the
    // end of the test.
    TextMeasurer::Use(nullptr);
  }
}

TEST_F(HudLayoutTest, HudFollowsInsetsThatChangeWhileTheRoomRuns) {
  const Phone phone{"turned round", 2532, 1170, 3, {0, 141, 0, 63}};
  EnterOn(phone, {141, 0, 0, 63});
  // Same screen size, but the notch moves from left to right, as when the phone is turned by 180
  // degrees. The two frames give the layout time to follow.
  Screen::SetSafeInsets(phone.insets);
  Frames(2);
  ExpectInside(phone, "RightPanel/Timer");
  ExpectInside(phone, "RightPanel/BtnMenu");
  // Being inside the new safe area would not prove a move on this side, as the old position
  // satisfies it too. The tool must now start left of the old inset of 141.
  EXPECT_LT(ScreenRectOf("LeftPanel/Tool01/Tool01Mask").xMin, 141) << "the left side is free again";
}
TEST_F(HudLayoutTest, EveryButtonOfTheRoomsPopupsIsFingerSizedOnTheScreenAndOnItsPanel) {
  const Phone phones[] = {{"19.5:9", 2532, 1170, 3, {141, 141, 0, 63}}, {"4:3", 1024, 768, 1, {}}};
  const char* const popUps[] = {"PopUpLevelCompleted", "PopUpWIN",         "PopUpLevelFailed", "PopUpWatchVideoForTime",
                                "PopUpPause",          "PopUpCrossPromotion", "PopUpMessage"};
  for (const Phone& phone : phones) {
    EnterOn(phone);
    for (const char* name : popUps) {
      SceneObject* popUp = Any(std::string("Canvas/PopUps/") + name);
      ASSERT_NE(popUp, nullptr) << name;
      // Opened directly through the manager, so no level has to be won or lost first. The wait
      // lets the opening finish before anything is measured.
      Get<MenuManager>("Canvas")->ShowPopUpMenu(Ref<SceneObject>(popUp));
      Seconds(0.5);
      int buttons = 0;
      // Unlike a search for reachable buttons, this also visits inactive children, so buttons a
      // popup shows only in some states have to fit as well.
      std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (o.GetComponent<Button>()) {
          ++buttons;
          const Rect r = o.GetComponent<RectTransform>()->screenRect();
          // The shorter side decides, so one comparison covers width and height.
          EXPECT_GE(std::min(r.xMax - r.xMin, r.yMax - r.yMin), 44 * phone.pixelRatio) << phone.what << ": " << o.Path();
          // The limit here is the whole screen, not the safe area.
          EXPECT_TRUE(r.xMin >= 0 && r.yMin >= 0 && r.xMax <= phone.width && r.yMax <= phone.height)
              << phone.what << ": " << o.Path();
          // The rim margin is 12 canvas units: 13 pixels at a height of 1170, about 8.5 at 768.
          EXPECT_EQ(OffItsPanelFace(o, 12.0f * phone.height / 1080), "") << phone.what;
        }
        for (const auto& child : o.children()) visit(*child);
      };
      visit(*popUp);
      // A popup without any buttons would otherwise pass unmeasured.
      EXPECT_GT(buttons, 0) << name;
      // Closed and given time to go, so that the next popup opens over the bare room.
      Get<MenuManager>("Canvas")->ClosePopUpMenu(Ref<SceneObject>(popUp));
      Seconds(0.5);
    }
  }
}
}  // namespace
