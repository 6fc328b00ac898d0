/*
 * Drags the real tool templates over probe objects that stand in for dirt and checks what each
 * drop does. Start builds the slots and stores the tools, DropTool carries one to a world point,
 * and WaitUntilHome runs frames until no tool is active. The outcome is read from the probes, the
 * mixer's sound counts and the static state of RoomScene and CleaningTool. Tests set
 * ToolActionsLeft themselves after the boot, since that budget decides how many cleanings a tool
 * still has.
 */
#include "game/interaction/CleaningTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/interaction/Tutorial.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "platform/anim/AnimationController.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/Template.h"
#include "platform/core/Layers.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/list/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/interaction/ItemHands.h"
#include "tests/support/GameHarness.h"

namespace {
using Tools = std::array<ToolType, 3>;

TEST(CleaningToolTest, RealRoomsOfferDusterBrushAndSpongeInSlotOrder) {
  // Rooms 1 to 8 are the whole valid range; the second loop tries the numbers just outside it, 0
  // and 9, and a negative one.
  for (int room = 1; room <= 8; ++room)
    EXPECT_EQ(CleaningTool::ReturnRoomTools(room), (Tools{ToolType::duster, ToolType::brush, ToolType::sponge}))
        << "room " << room;
  for (int room : {0, 9, -1})
    EXPECT_EQ(CleaningTool::ReturnRoomTools(room), (Tools{ToolType::none, ToolType::none, ToolType::none}))
        << "room " << room;
}

// Takes the tools' messages the way a piece of dirt does.
class DirtProbe : public Behaviour {
 public:
  int fades = 0;
  void FadeOut_CleaningTool() { ++fades; }
};
// Registers the method under its text name, so that it can be called by name without the caller
// knowing the probe's type.
TIDY_REGISTER_COMPONENT(DirtProbe, t) { t.Operation("FadeOut_CleaningTool", &DirtProbe::FadeOut_CleaningTool); }

// The three tool slots as the room has them, the real tool templates and the
// real sound manager, on a 1920 x 1080 screen (100 pixels a world unit,
// world (0, 0) at the centre).
class ToolTest : public GameHarness {
 protected:
  void SetUp() override { Start(DefaultOptions()); }

  // Kept apart from SetUp so that a test can boot again with other options. Each call builds new
  // slots and overwrites the tools array, so pointers taken before a second call must not be used
  // after it.
  void Start(HeadlessOptions options) {
    Boot(std::move(options));
    ResourceStore::Current().LoadTemplate("Prefabs/SoundManager")->Instantiate();
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    const char* templates[] = {"Prefabs/Tools/Duster", "Prefabs/Tools/Brush", "Prefabs/Tools/Sponge"};
    for (int n = 1; n <= 3; ++n) {
      // The anchored x is -300, 0 and 300 for slots 1 to 3. The slots are thus three world units
      // apart, and the tools do not overlap each other at rest.
      SceneObject* holder = UIObject("ToolHolder" + std::to_string(n), canvas, {-600.0f + 300 * n, -400});
      SceneObject* slot = UIObject("Tool0" + std::to_string(n) + "Mask", holder, {0, 0});
      slot->AddComponent<Image>();
      slot->AddComponent<Mask>();
      // Starts hidden, so a test that finds it enabled knows that the tool's own code showed it.
      UIObject("toolInactive", holder, {0, 0})->AddComponent<Image>()->setEnabled(false);
      SceneObject* tool = ResourceStore::Current().LoadTemplate(templates[n - 1])->Instantiate(slot);
      tool->setLocalScale({1, 1, 1});
      tools[n - 1] = tool->GetComponent<CleaningTool>();
      // ToolNo counts from 1 while the array counts from 0, so slot n is tools[n - 1] throughout.
      tools[n - 1]->ToolNo = n;
    }
    UIObject("ActiveTool", canvas, {0, 0});
    // Must be false before a test touches a tool, because a paused room ignores the press, as the
    // last test here shows.
    RoomScene::bPause = false;
    Frames(1);
  }

  static SceneObject* UIObject(const std::string& name, SceneObject* parent, Vec2 at) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->setSizeDelta({200, 200});
    rect->setAnchoredPosition(at);
    return o;
  }

  // The layer decides which tool can find the object: "Tool1Interact" belongs to slot 1, and so
  // on. The box is half a unit wide, so it reaches 0.25 to each side of the given point.
  static DirtProbe* Dirt(const std::string& layer, Vec3 at) {
    SceneObject* o = SceneObject::Create("Dirt");
    o->setPosition(at);
    o->setLayer(Layers::NameToLayer(layer));
    o->AddComponent<BoxCollider2D>()->setSize({0.5f, 0.5f});
    return o->AddComponent<DirtProbe>();
  }

  // Picks the tool up at its centre and lets go with its centre on `world`.
  void DropTool(CleaningTool* tool, Vec3 world) {
    ItemHands([this] { Frames(1); }, runtime->frameSeconds()).DragTo(tool->object(), world, 0);
  }

  // A tool on its way counts as active until it is back in its slot, and activeToolNo is 0 after
  // that. The limit of 600 frames keeps a stuck tool from hanging the run. Reaching it raises no
  // failure here, so callers check the resting state themselves.
  void WaitUntilHome() {
    for (int i = 0; i < 600 && CleaningTool::activeToolNo != 0; ++i) Frames(1);
  }

  // The animation sits on the tool's first child, not on the tool itself, so the template must
  // keep that child first.
  static AnimationController* Animator(CleaningTool* tool) {
    return tool->object().child(0)->GetComponent<AnimationController>();
  }
  // The slot clips only with both parts enabled, since a mask takes its shape from the image
  // beside it.
  static bool SlotClips(CleaningTool* tool) {
    SceneObject* slot = tool->object().parent();
    return slot->GetComponent<Mask>()->enabled() && slot->GetComponent<Image>()->enabled();
  }
  static bool InactiveShown(int slot) {
    return SceneObject::Find("ToolHolder" + std::to_string(slot) + "/toolInactive")->GetComponent<Image>()->enabled();
  }
  // Compares x and y only; a difference in depth does not count.
  static bool Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps;
  }
  // The counts begin again with each boot, so tests that call SetUp for every case can expect
  // absolute numbers.
  int Clicks() { return runtime->mixer().startCount("Sounds/ToolClick"); }
  int Errors() { return runtime->mixer().startCount("Sounds/Error"); }

  CleaningTool* tools[3] = {};
};

TEST_F(ToolTest, EveryTemplateIsItsToolWithACleaningAnimationOfHalfASecondToASecond) {
  struct Case {
    ToolType type;
    const char* trigger;
  };
  const Case cases[] = {{ToolType::duster, "tDusterClean"}, {ToolType::brush, "tLeftRightClean"},
                        {ToolType::sponge, "tUpDownClean"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tools[i]->toolType, cases[i].type) << "slot " << i + 1;
    AnimationController* animator = Animator(tools[i]);
    ASSERT_NE(animator, nullptr);
    animator->SetTrigger(cases[i].trigger);
    // The trigger takes effect during a frame, so one has to pass before the length of the new
    // state can be read.
    Frames(1);
    EXPECT_GE(animator->currentStateLength(), 0.5f) << cases[i].trigger;
    EXPECT_LE(animator->currentStateLength(), 1.0f) << cases[i].trigger;
    // Longer than the one-second limit checked above, so the clip has ended whatever its exact
    // length. The rest state reports a length of 0, which other tests use as the sign that no
    // cleaning plays.
    Seconds(1.1);
    EXPECT_EQ(animator->currentStateLength(), 0.0f) << cases[i].trigger << " returns to rest";
  }
}

TEST_F(ToolTest, TheBrushCleansTwoDirtObjectsWithOneDrop) {
  RoomScene::ToolActionsLeft = {0, 3, 0};
  DirtProbe* near1 = Dirt("Tool2Interact", {1, 1, 0});
  DirtProbe* near2 = Dirt("Tool2Interact", {1.5f, 1, 0});
  DirtProbe* far = Dirt("Tool2Interact", {3, 1, 0});
  // Lies exactly under the drop point, so only its layer keeps the brush from cleaning it.
  DirtProbe* otherTools = Dirt("Tool1Interact", {1.25f, 1, 0});
  CleaningTool* brush = tools[1];
  const Vec3 home = brush->object().position();
  // The drop is midway between the two near pieces, whose boxes span 0.75 to 1.25 and 1.25 to
  // 1.75. The far one starts at 2.75 and stays out of reach.
  DropTool(brush, {1.25f, 1, 0});

  EXPECT_EQ(near1->fades, 1);
  EXPECT_EQ(near2->fades, 1);
  EXPECT_EQ(far->fades, 0);
  EXPECT_EQ(otherTools->fades, 0);
  // Each piece cleaned costs one action, not each drop: 3 - 2 leaves 1, so the brush is not used
  // up.
  EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{0, 1, 0}));
  EXPECT_FALSE(brush->usedUp());
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(Errors(), 0);
  EXPECT_TRUE(RoomScene::bTaskAnim);
  EXPECT_TRUE(CleaningTool::bCleaning);
  EXPECT_EQ(CleaningTool::activeToolNo, 2);
  EXPECT_EQ(Animator(brush)->currentStateName(), "LeftRightClean");

  WaitUntilHome();
  EXPECT_TRUE(Near(brush->object().position(), home));
  EXPECT_EQ(brush->object().parent()->name(), "Tool02Mask");
  EXPECT_TRUE(SlotClips(brush));
  EXPECT_FALSE(InactiveShown(2));
  // The cleaning flag outlasts the trip home. The tool is back in its slot and no longer active,
  // yet bCleaning stays set for up to about half a second more.
  EXPECT_TRUE(CleaningTool::bCleaning);
  Seconds(0.55);
  EXPECT_FALSE(CleaningTool::bCleaning);
}

TEST_F(ToolTest, EachToolPlaysItsAnimationAtItsCleaningPoint) {
  struct Case {
    int slot;
    const char* layer;
    const char* state;
    Vec3 offset;
  };
  const Case cases[] = {{1, "Tool1Interact", "DusterClean", {-0.2f, 0, 0}},
                        {2, "Tool2Interact", "LeftRightClean", {0, 0.3f, 0}},
                        {3, "Tool3Interact", "UpDownClean", {0, 0, 0}}};
  for (const Case& c : cases) {
    // Boots afresh for each case, so that no dirt, active tool or running animation is left from
    // the one before. The budget has to be set again after it.
    SetUp();
    RoomScene::ToolActionsLeft = {2, 2, 2};
    Dirt(c.layer, {-1, 0.5f, 0});
    // With two pieces in reach, the tool goes to the one created last. Each expected point is this
    // position plus the tool's own offset, for example -0.75 - 0.2 = -0.95 in x for the duster.
    const Vec3 last{-0.75f, 0.5f, 0};
    Dirt(c.layer, last);
    CleaningTool* tool = tools[c.slot - 1];
    DropTool(tool, {-0.75f, 0.25f, 0});
    EXPECT_EQ(Animator(tool)->currentStateName(), c.state) << "slot " << c.slot;
    // Six glide steps of 0.02 s take 0.12 s and the animation lasts at least half a second, so at
    // 0.3 s the tool rests at its cleaning point.
    Seconds(0.3);
    EXPECT_TRUE(Near(tool->object().position(), last + c.offset)) << "slot " << c.slot;
  }
}

TEST_F(ToolTest, TheSpongeOnACobwebFindsNothingAndGoesHome) {
  RoomScene::ToolActionsLeft = {1, 0, 1};
  DirtProbe* cobweb = Dirt("Tool1Interact", {0, 0, 0});
  CleaningTool* sponge = tools[2];
  const Vec3 home = sponge->object().position();
  DropTool(sponge, {0, 0, 0});
  EXPECT_EQ(cobweb->fades, 0);
  EXPECT_EQ(Errors(), 1);
  // A miss costs nothing: the budget is the same as before the drop, and only the error sound
  // tells the player.
  EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{1, 0, 1}));
  EXPECT_FALSE(CleaningTool::bCleaning);
  EXPECT_FALSE(RoomScene::bTaskAnim);
  EXPECT_EQ(Animator(sponge)->currentStateLength(), 0.0f);

  // On its way home it still holds the others.
  Frames(4);
  EXPECT_EQ(CleaningTool::activeToolNo, 3);
  // The single click counted below is the sponge's own pick-up. The brush is refused without a
  // sound while another tool is active.
  DropTool(tools[1], {2, 2, 0});
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(tools[1]->bDrag);

  WaitUntilHome();
  EXPECT_TRUE(Near(sponge->object().position(), home));
  EXPECT_TRUE(SlotClips(sponge));
  EXPECT_FALSE(sponge->movingBack());
}

TEST_F(ToolTest, TheLastDirtUsesTheToolUpAndItsSlotShowsTheInactiveImage) {
  RoomScene::ToolActionsLeft = {1, 1, 1};
  Dirt("Tool1Interact", {0, 0, 0});
  DirtProbe* more = Dirt("Tool1Interact", {3, 0, 0});
  CleaningTool* duster = tools[0];
  DropTool(duster, {0, 0, 0});
  // The tool is used up at the moment of the drop, but the slot's image changes only when the tool
  // arrives. Code that needs to know at once must ask usedUp and not look at the image.
  EXPECT_TRUE(duster->usedUp());
  EXPECT_FALSE(InactiveShown(1)) << "shown once it is home";
  WaitUntilHome();
  EXPECT_TRUE(InactiveShown(1));
  EXPECT_FALSE(InactiveShown(2));
  EXPECT_FALSE(InactiveShown(3));

  const int clicks = Clicks();
  // There is still dirt at this point, so the missing click and fade come from the spent tool and
  // not from an empty spot.
  DropTool(duster, {3, 0, 0});
  EXPECT_EQ(Clicks(), clicks);
  EXPECT_EQ(more->fades, 0);
  EXPECT_EQ(CleaningTool::activeToolNo, 0);
  DropTool(tools[1], {2, 2, 0});
  EXPECT_EQ(Clicks(), clicks + 1) << "the brush is still in play";
}

TEST_F(ToolTest, GlidesTakeSixStepsToTheDirtAndTenHome) {
  HeadlessOptions options = DefaultOptions();
  options.framesPerSecond = 50;  // one 0.02-second wait a frame
  // Replaces the room that SetUp has already built, so that one frame equals one glide wait and
  // steps can be counted as frames.
  Start(options);
  RoomScene::ToolActionsLeft = {2, 2, 2};
  Dirt("Tool3Interact", {0, 0, 0});
  CleaningTool* sponge = tools[2];
  DropTool(sponge, {0.25f, 0, 0});
  // Has to be read right after the drop, while the cleaning state plays, because the length is 0
  // again once the tool is at rest.
  const float animation = Animator(sponge)->currentStateLength();
  // Entry 0 is the position after the drop, which already includes the first step. Entry i is the
  // position i frames later.
  std::vector<Vec3> positions{sponge->object().position()};
  while (CleaningTool::activeToolNo != 0 && positions.size() < 500) {
    Frames(1);
    positions.push_back(sponge->object().position());
  }
  std::vector<int> moves;
  // Collects the frames in which the tool moved. A wait, the animation or a step that changes
  // nothing leaves no entry.
  for (std::size_t i = 1; i < positions.size(); ++i)
    if (!Near(positions[i], positions[i - 1], 1e-5f)) moves.push_back(static_cast<int>(i));
  // The drop makes the first of six steps a frame apart (the sixth only puts
  // the tool exactly on the point); after the sixth wait, 0.1 s and the
  // animation pass before ten steps take it home.
  ASSERT_EQ(moves.size(), 4u + 10u);
  // Steps two to five are the visible ones, at frames 1 to 4.
  EXPECT_EQ(moves[3], 4);
  // Six waits, then 0.1 s as 5 frames, then the animation in frames. An animation of 0.5 s would
  // give 6 + 5 + 25 = 36 as the first frame of the way home.
  const int homeStart = 6 + 5 + static_cast<int>(std::lround(animation * 50));
  EXPECT_EQ(moves[4], homeStart);
  EXPECT_EQ(moves.back(), homeStart + 9);

  // A drop on nothing: ten steps home.
  Frames(30);
  DropTool(sponge, {2, 2, 0});
  positions = {sponge->object().position()};
  while (CleaningTool::activeToolNo != 0 && positions.size() < 500) {
    Frames(1);
    positions.push_back(sponge->object().position());
  }
  int homeMoves = 0;
  // Adds 1 for each frame in which the tool moved. All ten steps are seen here, because the way
  // home does not begin within the drop itself.
  for (std::size_t i = 1; i < positions.size(); ++i) homeMoves += !Near(positions[i], positions[i - 1], 1e-5f);
  EXPECT_EQ(homeMoves, 10);
}

TEST_F(ToolTest, InTheTutorialOnlyTheFirstToolCanBeTakenAndOnlyInPhaseTwo) {
  struct Case {
    int phase;
    int slot;
    int tutorialShown;
    bool taken;
  };
  // The first five cases have the tutorial not yet shown, and only slot 1 in phase 2 passes. The
  // last has it shown already, and then neither the phase nor the slot holds a tool back, even
  // with bTutorial set.
  const Case cases[] = {{2, 1, 0, true}, {1, 1, 0, false}, {3, 1, 0, false},
                        {2, 2, 0, false}, {2, 3, 0, false}, {5, 2, 1, true}};
  for (const Case& c : cases) {
    SetUp();
    Tutorial::bTutorial = true;
    Tutorial::TutorialPhase = c.phase;
    GameData::TutorialShown = c.tutorialShown;
    // Every tool has work left, so a refusal can come only from the tutorial.
    RoomScene::ToolActionsLeft = {1, 1, 1};
    DropTool(tools[c.slot - 1], {3, 3, 0});
    EXPECT_EQ(Clicks(), c.taken ? 1 : 0) << "phase " << c.phase << " slot " << c.slot;
  }
}

TEST_F(ToolTest, ACleaningInTutorialPhaseTwoMovesItOnAMissDoesNot) {
  Tutorial::bTutorial = true;
  Tutorial::TutorialPhase = 2;
  RoomScene::ToolActionsLeft = {1, 1, 1};
  Dirt("Tool1Interact", {0, 0, 0});
  DropTool(tools[0], {3, 3, 0});
  EXPECT_EQ(Tutorial::TutorialPhase, 2);
  // The duster must be home before it can be taken again; a drag begun during the glide would be
  // ignored.
  WaitUntilHome();
  DropTool(tools[0], {0, 0, 0});
  EXPECT_EQ(Tutorial::TutorialPhase, 3);
}

TEST_F(ToolTest, WhenTheTimeRunsOutTheHeldToolGoesHomeAndNoDragStarts) {
  RoomScene::ToolActionsLeft = {1, 1, 1};
  DirtProbe* dirt = Dirt("Tool2Interact", {0, 0, 0});
  CleaningTool* brush = tools[1];
  const Vec3 home = brush->object().position();
  // The pointer is driven by hand here, because the time has to run out between the press and the
  // release.
  const Vec2 press = InputDriver::ScreenPointOf(brush->object());
  Input::PushPointerDown(press);
  Frames(1);
  // Moving 25 pixels is enough to turn the press into a drag, which the assertion confirms before
  // the time runs out.
  Input::PushPointerMove(press + Vec2{25, 0});
  Frames(1);
  ASSERT_TRUE(brush->bDrag);
  GameData::bOutOfTime = true;
  Frames(1);
  EXPECT_FALSE(brush->bDrag);
  // The finger carries on to the dirt and lets go there. A tool that still followed it would
  // clean, so the untouched probe shows that the drag really ended.
  Input::PushPointerMove(Camera::WorldToScreen({0, 0, 0}));
  Frames(1);
  Input::PushPointerUp(Camera::WorldToScreen({0, 0, 0}));
  WaitUntilHome();
  EXPECT_TRUE(Near(brush->object().position(), home));
  EXPECT_EQ(dirt->fades, 0);

  DropTool(tools[2], {0, 0, 0});
  // The one click is the brush's pick-up from before; the sponge adds none once the time is up.
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(CleaningTool::activeToolNo, 0);
}

TEST_F(ToolTest, ToolsWaitWhileTheRoomIsPaused) {
  // Set after the boot, because Start clears the flag.
  RoomScene::bPause = true;
  RoomScene::ToolActionsLeft = {1, 1, 1};
  DirtProbe* dirt = Dirt("Tool1Interact", {0, 0, 0});
  DropTool(tools[0], {0, 0, 0});
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(dirt->fades, 0);
  EXPECT_EQ(CleaningTool::activeToolNo, 0);
}
}  // namespace
