/*
 * Four coroutine sections are chained through TutorialPhase: up to 2 is the tool, 3 and 4 the tap,
 * 5 to 7 the drag, 8 and 9 the hint button, and 10 the end. A section plays its demonstration,
 * sets the phase in which it waits for the player and watches each frame for a change made from
 * outside. The first three then start TutorialProgress again, which picks the next section from
 * the phase; the tool and drag sections step the phase back first when the player did nothing, and
 * so play again.
 */
#include "game/interaction/Tutorial.h"

#include <algorithm>

#include "game/content/ToolTable.h"
#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/state/GameData.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/render/list/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"

TIDY_REGISTER_COMPONENT(Tutorial, t) {
  t.Field("animPointer", &Tutorial::animPointer);
  t.Field("btnHints", &Tutorial::btnHints);
  t.Field("F1Start", &Tutorial::F1Start);
  t.Field("F1End", &Tutorial::F1End);
  t.Field("F2Start", &Tutorial::F2Start);
  t.Field("F3Start", &Tutorial::F3Start);
  t.Field("F3End", &Tutorial::F3End);
  t.Field("F4Start", &Tutorial::F4Start);
  t.Field("txtCaption", &Tutorial::txtCaption);
  t.Field("captions", &Tutorial::captions);
  t.Operation("DestroyTut", &Tutorial::DestroyTut);
  t.Routine("TutorialProgress", &Tutorial::TutorialProgress);
}

namespace {
const StaticsRegistrar kTutorialStatics([] {
  Statics::Register("Tutorial.bTutorial", Tutorial::bTutorial);
  Statics::Register("Tutorial.TutorialPhase", Tutorial::TutorialPhase);
  Statics::Register("Tutorial.Instance", Tutorial::Instance);
});

// Both demonstrations glide for one second and rest at the end for a tenth.
constexpr float kGlideEnd = 1.1f;
// How long the player may leave the tool or the item alone before the
// demonstration plays again.
constexpr float kShowAgainAfter = 5.0f;

// Room on either side of a caption's text inside its box (canvas units).
constexpr float kCaptionPadding = 56;
// The interface's sorting order above the canvas that holds the hand, so what
// the hand carries is drawn over it; an item at rest sits just under it.
constexpr int kAboveTheHand = 1;
constexpr int kUnderTheHand = -1;

enum Step { kToolStep, kTapStep, kDragStep, kHintStep };

// The clamp lets callers pass elapsed seconds as the fraction: 0.4 seconds is 40 percent of the
// way, and from 1 second on the result stays at the end point.
Vec3 Lerp(Vec3 from, Vec3 to, float t) { return Vec3::Lerp(from, to, std::clamp(t, 0.0f, 1.0f)); }

SceneObject* FirstChild(const SceneObject* anchor) {
  return anchor && anchor->childCount() > 0 ? anchor->child(0) : nullptr;
}
}  // namespace

bool Tutorial::DueIn(int room) {
  constexpr int kTutorialRoom = 1;
  return room == kTutorialRoom && (GameData::TutorialShown == 0 || GameData::TestTutorial);
}

bool Tutorial::Runs() { return bTutorial && GameData::TutorialShown == 0; }

void Tutorial::Start() {
  Instance = this;
  if (SceneObject* hand = Hand()) hand->SetActive(true);
  if (DueIn(GameData::CurrentLevel)) {
    // Runs looks only at TutorialShown, so a test run has to clear it or the tutorial would play
    // while Runs denied it.
    if (GameData::TestTutorial) GameData::TutorialShown = 0;
    TutorialPhase = 1;
    StartRoutine("TutorialProgress");
  }
  if (btnHints) btnHints->setInteractable(false);
}

// The sections keep a plain pointer to the hand across their waits, so none of them may run on
// once the overlay holding the hand is destroyed.
void Tutorial::DestroyTut() {
  if (animPointer && animPointer->object().parent()) SceneObject::Destroy(animPointer->object().parent());
  StopAllRoutines();
  setEnabled(false);
}

SceneObject* Tutorial::Hand() const { return animPointer ? &animPointer->object() : nullptr; }

void Tutorial::ShowCaption(int step, std::initializer_list<const SceneObject*> points) {
  SceneObject* box = txtCaption ? txtCaption->object().parent() : nullptr;
  auto* boxRect = box ? box->GetComponent<RectTransform>() : nullptr;
  SceneObject* area = box ? box->parent() : nullptr;
  if (!boxRect || !area || step >= static_cast<int>(captions.size())) return;
  const std::string& text = captions[static_cast<std::size_t>(step)];
  txtCaption->setText(text);

  float sumY = 0;
  int counted = 0;
  for (const SceneObject* point : points)
    if (point) {
      sumY += point->position().y;
      ++counted;
    }
  const float areaMiddle = area->position().y;
  // The mean height of the points decides the side. With the area's middle at 0, points at -2 and
  // 1 average -0.5, so the caption goes to the top; without a single usable point it goes there
  // too.
  const bool atTheTop = counted == 0 || sumY / static_cast<float>(counted) <= areaMiddle;
  const float side = atTheTop ? 1.0f : 0.0f;
  boxRect->setAnchorMin({0.5f, side});
  boxRect->setAnchorMax({0.5f, side});
  boxRect->setPivot({0.5f, side});
  boxRect->setAnchoredPosition({0, 0});

  const float areaWidth = area->GetComponent<RectTransform>() ? area->GetComponent<RectTransform>()->size().x : 0;
  const float wanted = TextMeasurer::Current().Width(text, static_cast<float>(txtCaption->fontSize())) + 2 * kCaptionPadding;
  // Text 500 units wide asks for 612 with its padding and is cut to the area's width if that is
  // smaller. An area without a rectangle reports 0, which means no limit.
  boxRect->setSizeDelta({areaWidth > 0 ? std::min(wanted, areaWidth) : wanted, boxRect->sizeDelta().y});
  box->SetActive(true);
}

void Tutorial::HideCaption() {
  if (SceneObject* box = txtCaption ? txtCaption->object().parent() : nullptr) box->SetActive(false);
}

void Tutorial::SetWaiting(bool waiting) {
  if (animPointer) animPointer->SetBool("bWaiting", waiting);
}

void Tutorial::Trigger(const char* trigger) {
  if (animPointer) animPointer->SetTrigger(trigger);
}

void Tutorial::ResetTrigger(const char* trigger) {
  if (animPointer) animPointer->ResetTrigger(trigger);
}

// Not a coroutine itself: the phase is read at the moment of the call and the chosen section's
// routine is handed back. The ranges include the waiting phases, and past 9 the empty routine ends
// the chain.
TimedRoutine Tutorial::TutorialProgress() {
  if (TutorialPhase <= 2) return ToolSection();
  if (TutorialPhase <= 4) return TapSection();
  if (TutorialPhase <= 7) return DragSection();
  if (TutorialPhase <= 9) return HintSection();
  return {};
}

TimedRoutine Tutorial::ToolSection() {
  SceneObject* hand = Hand();
  if (!hand || !F1Start || !F1End) co_return;
  hand->setPosition(F1Start->position());
  hand->setLocalScale({-1, 1, 1});
  ShowCaption(kToolStep, {F1Start.get(), F1End.get()});
  co_await WaitForSeconds(1.0f);

  // The tool is found only while it is a child of its slot, and the demonstration moves it under
  // the hand. A replay therefore relies on the tool having been returned to the slot by then.
  SceneObject* tool = FirstChild(F1Start->FindChild(ToolTable::SlotName(1)));
  ct1 = tool ? tool->GetComponent<CleaningTool>() : nullptr;
  if (!ct1) co_return;
  Trigger("tStart");
  co_await WaitForSeconds(0.5f);

  Trigger("tDrag");
  ResetTrigger("tStart");
  lerpTime = 0;
  hand->setLocalScale({1, 1, 1});
  ct1->object().SetParent(hand, true);
  ct1->object().setLocalPosition({0, 0, 0});
  // In use as if the player held it, so it cannot be grabbed on its glide
  // home: arriving there would leave a grab held for good.
  CleaningTool::activeToolNo = ct1->ToolNo;
  do {
    lerpTime += Time::deltaTime();
    hand->setPosition(Lerp(F1Start->position(), F1End->position(), lerpTime));
    co_await WaitForEndOfFrame{};
  } while (lerpTime < kGlideEnd);

  ResetTrigger("tDrag");
  Trigger("tRelease");
  co_await WaitForSeconds(0.5f);

  ct1->StartMoveBack();
  TutorialPhase = 2;
  SetWaiting(true);
  showAgainTime = 0;
  do {
    showAgainTime += Time::deltaTime();
    co_await WaitForEndOfFrame{};
    if (ct1 && ct1->bDrag) {
      showAgainTime = 0;
      co_await WaitForEndOfFrame{};
    }
    // Any value above the five-second limit ends the loop, so success is noticed in the same
    // frame. The check follows the reset for a held tool, which would otherwise wipe it out; while
    // the tool is held, the five seconds keep starting over.
    if (TutorialPhase == 3) showAgainTime = 6;
  } while (showAgainTime < kShowAgainAfter);

  SetWaiting(false);
  // Still 2 means the player did nothing, so the phase steps back and the demonstration repeats
  // with its caption left up.
  if (TutorialPhase == 2) {
    TutorialPhase = 1;
  } else if (TutorialPhase == 3) {
    HideCaption();
    co_await WaitForSeconds(1.5f);
  }
  StartRoutine("TutorialProgress");
}

// This section has no replay timer: after its one demonstration it waits for as long as the phase
// stays 4.
TimedRoutine Tutorial::TapSection() {
  SceneObject* hand = Hand();
  if (!hand || !F2Start) co_return;
  hand->setPosition(F2Start->position());
  ShowCaption(kTapStep, {F2Start.get()});
  co_await WaitForSeconds(2.0f);

  Trigger("tStart");
  TutorialPhase = 4;
  SetWaiting(true);
  while (TutorialPhase == 4) co_await WaitForEndOfFrame{};

  SetWaiting(false);
  HideCaption();
  ResetTrigger("tStart");
  Trigger("tFadeOut");
  co_await WaitForSeconds(1.0f);

  ResetTrigger("tFadeOut");
  StartRoutine("TutorialProgress");
  // Phase 6 marks the drag demonstration; DragSection raises it to 7 only once the item is back
  // and the player's own drag is awaited.
  TutorialPhase = 6;
}

TimedRoutine Tutorial::DragSection() {
  SceneObject* hand = Hand();
  if (!hand || !F3Start || !F3End) co_return;
  hand->setPosition(F3Start->position());
  ShowCaption(kDragStep, {F3Start.get(), F3End.get()});
  co_await WaitForSeconds(2.0f);

  Trigger("tStart");
  Ref<SceneObject> shownItem = FirstChild(F3Start.get());
  const Ref<Renderer> shownRenderer = shownItem ? shownItem->GetComponent<Renderer>() : nullptr;
  if (shownRenderer) {
    shownRenderer->setSortingOrder(kUnderTheHand);
    shownRenderer->setSortingLayerName("UI");
  }
  co_await WaitForSeconds(2.0f);

  Trigger("tDrag");
  ResetTrigger("tStart");
  // Carried on the fingertip, the item is drawn over the hand, not hidden by it.
  if (shownRenderer) shownRenderer->setSortingOrder(kAboveTheHand);
  // The two clocks swap roles here compared with ToolSection: showAgainTime drives the glides, and
  // lerpTime later counts the wait for the player.
  showAgainTime = 0;
  do {
    showAgainTime += Time::deltaTime();
    hand->setPosition(Lerp(F3Start->position(), F3End->position(), showAgainTime));
    // The item follows by position alone and keeps its anchor as parent, unlike the tool, which is
    // attached to the hand. Its local zero therefore stays its home, and the way back below can
    // aim for it.
    if (shownItem) shownItem->setPosition(hand->position());
    co_await WaitForEndOfFrame{};
  } while (showAgainTime < kGlideEnd);

  ResetTrigger("tDrag");
  Trigger("tRelease");
  if (shownRenderer) shownRenderer->setSortingOrder(kUnderTheHand);
  if (shownItem) movedPos = shownItem->localPosition();
  showAgainTime = 0;
  co_await WaitForSeconds(0.5f);

  do {
    // Time counts double on the way back, so the item is home after half a second and the loop
    // ends after about 0.55.
    showAgainTime += 2 * Time::deltaTime();
    if (shownItem) shownItem->setLocalPosition(Lerp(movedPos, {0, 0, 0}, showAgainTime));
    co_await WaitForEndOfFrame{};
  } while (showAgainTime < kGlideEnd);

  ResetTrigger("tRelease");
  co_await WaitForSeconds(0.5f);

  TutorialPhase = 7;
  SetWaiting(true);
  lerpTime = 0;
  const Ref<Item> awaited = shownItem ? shownItem->GetComponent<Item>() : nullptr;
  do {
    lerpTime += Time::deltaTime();
    co_await WaitForEndOfFrame{};
    // Restarted under the player's finger, the demonstration would let the
    // item be placed in phase 6, and then wait for it for ever.
    if (awaited && awaited->dragging()) lerpTime = 0;
    // As in ToolSection, 6 exceeds the limit and ends the wait; it comes after the drag check so
    // that a finished drag cannot be reset to zero.
    if (TutorialPhase == 8) lerpTime = 6;
  } while (lerpTime < kShowAgainAfter);

  SetWaiting(false);
  movedPos = {0, 0, 0};
  if (TutorialPhase == 7) {
    TutorialPhase = 6;
  } else if (TutorialPhase == 8) {
    HideCaption();
    co_await WaitForSeconds(1.5f);
  }
  StartRoutine("TutorialProgress");
}

// The last section starts no further run. The button is unlocked just before phase 9, the phase in
// which its press is awaited, and the wait has no time limit.
TimedRoutine Tutorial::HintSection() {
  SceneObject* hand = Hand();
  if (!hand || !F4Start) co_return;
  hand->setPosition(F4Start->position());
  hand->setLocalScale({-1, 1, 1});
  ShowCaption(kHintStep, {F4Start.get()});
  co_await WaitForSeconds(2.0f);

  Trigger("tStart");
  if (btnHints) btnHints->setInteractable(true);
  TutorialPhase = 9;
  SetWaiting(true);
  while (TutorialPhase == 9) co_await WaitForEndOfFrame{};

  SetWaiting(false);
  HideCaption();
  ResetTrigger("tStart");
  Trigger("tFadeOut");
  TutorialPhase = 10;
  co_await WaitForSeconds(1.0f);
  ResetTrigger("tFadeOut");
}
