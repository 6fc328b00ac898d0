/*
 * Carries a tool along with the pointer, works out what a drop hits and runs the timed glides that
 * follow. OnBeginDrag claims the static activeToolNo, which keeps other tools and items from being
 * picked up, and OnDrag moves the tool. OnEndDrag then starts CleanAndMoveBack when dirt was
 * found, or MoveBack when none was or time is up. Both routines end in ArriveHome, which frees
 * activeToolNo, so a drag that claimed it has to reach that call.
 */
#include "game/interaction/CleaningTool.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "game/interaction/RefusalNote.h"
#include "game/interaction/Tutorial.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/input/PointerEventData.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/list/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

TIDY_REGISTER_COMPONENT(CleaningTool, t) {
  t.Field("toolType", &CleaningTool::toolType);
  t.Field("bDrag", &CleaningTool::bDrag);
  t.Field("ToolNo", &CleaningTool::ToolNo);
  t.Field("usedUpMessage", &CleaningTool::usedUpMessage);
  t.Operation("StartMoveBack", &CleaningTool::StartMoveBack);
  t.Routine("MoveBack", &CleaningTool::MoveBack);
  t.Routine("CleanAndMoveBack", &CleaningTool::CleanAndMoveBack);
}

namespace {
const StaticsRegistrar kCleaningToolStatics([] {
  Statics::Register("CleaningTool.activeToolNo", CleaningTool::activeToolNo);
  Statics::Register("CleaningTool.bCleaning", CleaningTool::bCleaning);
});

// The pointer is followed in front of everything the camera shows.
constexpr float kDragDepth = 100;
// Five of these add up to one float short of 1 (0.99999994), so a sixth step runs, which GlideStep
// clamps to 1 and which lands exactly on the cleaning point.
constexpr float kCleanGlideStep = 0.19999999f;
constexpr float kHomeGlideStep = 0.099999994f;
constexpr float kGlideWait = 0.02f;

void PlayToolClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ToolClick();
}

AnimationController* AnimatorOf(const SceneObject& tool) {
  return tool.childCount() > 0 ? tool.child(0)->GetComponent<AnimationController>() : nullptr;
}

}  // namespace

std::array<ToolType, ToolTable::kSlotCount> CleaningTool::ReturnRoomTools(int room) {
  if (room < 1 || room > GameData::kRoomCount) return ToolTable::NoTools();
  return ToolTable::SlotTools();
}

void CleaningTool::Start() {
  bCleaning = false;
  bDrag = false;
  activeToolNo = 0;
  recTransform = GetComponent<RectTransform>();
  if (RectTransform* rect = recTransform.get())
    if (const ToolTable::Tool* tool = ToolTable::Find(toolType)) rect->setAnchoredPosition(tool->restPosition);
  // Read after the rest position is applied, since this is the world point both glides home aim
  // at; the parent is noted before a drag can change it.
  StartPosition = object().position();
  StartParent = object().parent();
  ActiveToolParent = SceneObject::Find("ActiveTool");
}

void CleaningTool::Update() {
  // Clearing bDrag keeps this from starting the routine again every frame once time is up.
  if (GameData::bOutOfTime && bDrag) {
    StartMoveBack();
    bDrag = false;
  }
}

void CleaningTool::OnBeginDrag(PointerEventData& eventData) {
  if (GameData::bOutOfTime) return;
  bCleaning = false;
  // The tutorial lets only tool 1 be lifted, and only in phase 2, which a successful clean turns
  // into phase 3.
  if (Tutorial::Runs() && !(ToolNo == 1 && Tutorial::TutorialPhase == 2)) return;
  // Tools wait, like the items, while the room is paused (entry, level end).
  if (RoomScene::bPause) return;
  if (bIskoriscen && !bDrag && activeToolNo == 0) RefusalNote::Refuse(object(), usedUpMessage);
  if (bIskoriscen || bDrag || activeToolNo != 0) return;
  PlayToolClick();
  bDrag = true;
  // Keeps the tool from jumping under the finger: grabbed at x 2.5 with its own position at 3, it
  // keeps an offset of 0.5. The z part is dropped so that it cannot shift the drag depth.
  diffPos = object().position() - Camera::ScreenToWorld(eventData.position, 0);
  diffPos.z = 0;
  if (SceneObject* carrier = ActiveToolParent.get()) object().SetParent(carrier, true);
  activeToolNo = ToolNo;
}

// A tap is no use to a tool, but one that is used up says so.
void CleaningTool::OnPointerClick(PointerEventData&) {
  if (GameData::bOutOfTime || Tutorial::Runs() || RoomScene::bPause) return;
  if (bIskoriscen && !bDrag && activeToolNo == 0) RefusalNote::Refuse(object(), usedUpMessage);
}

void CleaningTool::OnDrag(PointerEventData& eventData) {
  if (bIskoriscen || !bDrag || activeToolNo != ToolNo) return;
  MoveToPointer(eventData.position);
}

void CleaningTool::MoveToPointer(Vec2 screenPx) {
  x = screenPx.x;
  y = screenPx.y;
  object().setPosition(Camera::ScreenToWorld({x, y}, kDragDepth) + diffPos);
}

void CleaningTool::OnEndDrag(PointerEventData& eventData) {
  if (GameData::bOutOfTime) {
    StartMoveBack();
    return;
  }
  if (bIskoriscen || !bDrag || activeToolNo != ToolNo) return;
  MoveToPointer(eventData.position);
  object().setLocalScale({1, 1, 1});
  bDrag = false;

  const Vec3 at = object().position();
  // Tool 2 searches only the layer "Tool2Interact", so dirt meant for another tool counts as a
  // miss.
  const std::vector<Collider2D*> dirt = Physics2D::OverlapCircleAll(
      {at.x, at.y}, kDirtSearchRadius, Layers::GetMask({"Tool" + std::to_string(ToolNo) + "Interact"}));
  if (dirt.empty()) {
    RefusalNote::Refuse(object());
    StartMoveBack();
    return;
  }
  // Fading may remove a collider's object; the cleaning point is taken first.
  const Vec3 lastDirt = dirt.back()->object().position();
  // Each collider found costs one action: with 2 left, two pieces take the count to 1 and then 0,
  // which marks the tool used up. The range check keeps a ToolNo of 0 from indexing before the
  // first entry.
  for (Collider2D* collider : dirt) {
    collider->object().SendMessage("FadeOut_CleaningTool");
    if (ToolNo >= 1 && ToolNo <= ToolTable::kSlotCount && --RoomScene::ToolActionsLeft[ToolNo - 1] <= 0)
      bIskoriscen = true;
  }
  const ToolTable::Tool* tool = ToolTable::Find(toolType);
  if (tool && tool->cleaningTrigger)
    if (AnimationController* animator = AnimatorOf(object())) animator->SetTrigger(tool->cleaningTrigger);
  // Several pieces may fade at once, but the tool plays its animation only at the last one in the
  // list.
  StartRoutine("CleanAndMoveBack", lastDirt + (tool ? tool->cleaningPointOffset : Vec3{}));
  if (Tutorial::Runs() && Tutorial::TutorialPhase == 2) Tutorial::TutorialPhase = 3;
}

void CleaningTool::StartMoveBack() { StartRoutine("MoveBack"); }

void CleaningTool::LeaveActiveToolParent() {
  object().SetParent(StartParent.get(), true);
  SetSlotClipping(false);
}

void CleaningTool::SetSlotClipping(bool on) {
  SceneObject* slot = StartParent.get();
  if (!slot) return;
  if (auto* mask = slot->GetComponent<Mask>()) mask->setEnabled(on);
  if (auto* image = slot->GetComponent<Image>()) image->setEnabled(on);
}

// Each step takes a share of what is left, so the glide eases: with a step of 0.1, about 90%, 72%
// and 50% of the way remain after one, two and three steps.
bool CleaningTool::GlideStep(Vec3 target, float& t, float step) {
  t += step;
  object().setPosition(Vec3::Lerp(object().position(), target, std::min(t, 1.0f)));
  return t < 1;
}

void CleaningTool::ArriveHome() {
  object().setPosition(StartPosition);
  SetSlotClipping(true);
  activeToolNo = 0;
}

TimedRoutine CleaningTool::CleanAndMoveBack(Vec3 cleaningPoint) {
  RoomScene::bTaskAnim = true;
  bCleaning = true;
  float t = 0;
  bool gliding = true;
  while (gliding) {
    gliding = GlideStep(cleaningPoint, t, kCleanGlideStep);
    co_await WaitForSeconds(kGlideWait);
  }
  co_await WaitForSeconds(0.1f);
  co_await WaitForEndOfFrame{};
  // A tool without its animation still goes home, or it would hold every other tool and item.
  const AnimationController* animator = AnimatorOf(object());
  // Asked only after the glide and the pause, so that the trigger set in OnEndDrag has had time to
  // change the state.
  co_await WaitForSeconds(animator ? animator->currentStateLength() : 0.0f);
  LeaveActiveToolParent();
  co_await WaitForEndOfFrame{};
  t = 0;
  do {
    gliding = GlideStep(StartPosition, t, kHomeGlideStep);
    co_await WaitForSeconds(kGlideWait);
  } while (gliding);
  ArriveHome();
  if (bIskoriscen) {
    // The inactive image sits beside the slot under the same parent; a missing link in this chain
    // just leaves it off.
    SceneObject* slot = StartParent.get();
    SceneObject* holder = slot ? slot->parent() : nullptr;
    SceneObject* inactive = holder ? holder->FindChild("toolInactive") : nullptr;
    if (auto* image = inactive ? inactive->GetComponent<Image>() : nullptr) image->setEnabled(true);
  }
  co_await WaitForSeconds(0.5f);
  bCleaning = false;
}

TimedRoutine CleaningTool::MoveBack() {
  co_await WaitForEndOfFrame{};
  // Update and OnEndDrag can both start this routine when time runs out during a drag; the second
  // one stops here instead of gliding in parallel.
  if (bMovingBack) co_return;
  bMovingBack = true;
  LeaveActiveToolParent();
  co_await WaitForEndOfFrame{};
  float t = 0;
  bool gliding = true;
  do {
    gliding = GlideStep(StartPosition, t, kHomeGlideStep);
    co_await WaitForSeconds(kGlideWait);
  } while (gliding);
  ArriveHome();
  bMovingBack = false;
}
