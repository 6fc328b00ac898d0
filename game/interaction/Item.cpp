/*
 * Carries out the action of one room object, from the touch to the finished task. A tap goes
 * through OnPointerClick to Rotate, ChangeSprite or EraseSprite; a drag ends in SnapToPosition, a
 * fade into the trash or MoveBack; a cleaning tool's message leads straight to the fade. The
 * finishing paths pause the room if this is the last task and announce the result through
 * ReportTaskCompleted. The static bCleaning is shared by all items, while bTaskCompleted closes a
 * single item to further touches.
 */
#include "game/interaction/Item.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/audio/SoundManager.h"
#include "game/content/CatalogueNames.h"
#include "game/content/ItemData.h"
#include "game/interaction/CleaningTool.h"
#include "game/interaction/Glow.h"
#include "game/interaction/RefusalNote.h"
#include "game/interaction/Tutorial.h"
#include "game/menus/MenuManager.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/input/PointerEventData.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/list/Camera.h"
#include "platform/render/list/SpriteRenderer.h"

TIDY_REGISTER_COMPONENT(Item, t) {
  t.Field("itemActionType", &Item::itemActionType);
  t.Field("startRotation", &Item::startRotation);
  t.Field("endRotation", &Item::endRotation);
  t.Field("endScaleFactor", &Item::endScaleFactor);
  t.Field("StartPosition", &Item::StartPosition);
  t.Field("EndPosition", &Item::EndPosition);
  t.Field("SnapItemOffset", &Item::SnapItemOffset);
  t.Field("itemHolder", &Item::itemHolder);
  t.Field("destroyWithItemHolder", &Item::destroyWithItemHolder);
  t.Field("DepnedentItemsList", &Item::DepnedentItemsList);
  t.Field("ContainingItemsList", &Item::ContainingItemsList);
  t.Field("alternativeEndPositions", &Item::alternativeEndPositions);
  t.Field("alternativePrefabsName", &Item::alternativePrefabsName);
  t.Field("selectedAltPrefabName", &Item::selectedAltPrefabName);
  t.Field("notReadyMessage", &Item::notReadyMessage);
  t.Operation("SetGlow", &Item::SetGlow);
  t.Operation("ReleaseGlow", &Item::ReleaseGlow);
  t.Operation("Rotate", &Item::Rotate);
  t.Operation("ChangeSprite", &Item::ChangeSprite);
  t.Operation("EraseSprite", &Item::EraseSprite);
  // CleaningTool sends this name as a message to the dirt it hits, so the string has to match the
  // one used there.
  t.Operation("FadeOut_CleaningTool", &Item::FadeOut_CleaningTool);
  t.Routine("SnapToPosition", &Item::SnapToPosition);
  t.Routine("MoveBack", &Item::MoveBack);
  t.Routine("CiscenjeJeUToku", &Item::CiscenjeJeUToku);
}

namespace {
const StaticsRegistrar kItemStatics([] {
  Statics::Register("Item.bCleaning", Item::bCleaning);
  Statics::Register("Item.TopBorder", Item::TopBorder);
  Statics::Register("Item.LeftBorder", Item::LeftBorder);
});

// A tenth as the single-precision sum of the glides lands it: ten of them make exactly 1.
constexpr float kGlideStep = 0.099999994f;
constexpr float kGlideStepSeconds = 0.02f;
constexpr float kFadeStepSeconds = 0.05f;
constexpr float kLingerSeconds = 0.5f;
constexpr int kMaxTurnFrames = 999;


// The turn between two angles about the screen axis the way rotations blend:
// the shorter way round, eased by normalising the blended half-angle vector.
// At the end the end angle itself, so a turn lands exactly.
float BlendAngles(float fromDegrees, float toDegrees, float t) {
  if (t >= 1) return toDegrees;
  constexpr float kHalfRadians = 3.14159265f / 360.0f;
  const float ac = std::cos(fromDegrees * kHalfRadians), as = std::sin(fromDegrees * kHalfRadians);
  float bc = std::cos(toDegrees * kHalfRadians), bs = std::sin(toDegrees * kHalfRadians);
  // A half-angle vector and its negative mean the same rotation, so flipping one picks the shorter
  // way. From 350 to 10 degrees the half angles are 175 and 5; the second becomes 185, and halfway
  // gives 180, a full turn of 360 and so upright, where a plain average would give 180 degrees.
  if (ac * bc + as * bs < 0) bc = -bc, bs = -bs;
  const float c = ac + (bc - ac) * t, s = as + (bs - as) * t;
  // Only the direction of the blended vector matters to atan2, so its length needs no correcting;
  // the division doubles the half angle and converts it to degrees.
  return std::atan2(s, c) / kHalfRadians;
}

// True with 9 of 10 tasks done; callers ask before they report their own task.
bool IsLastTask() { return GameData::CompletedTasks + 1 == GameData::TotalTasks; }

// Touches are for the room only while it is playing and no tool or popup has them.
bool RoomTakesTouches() {
  return !RoomScene::bPause && CleaningTool::activeToolNo <= 0 && MenuManager::activeMenu.empty();
}

void PlayToolClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ToolClick();
}

void SwitchOffCollider(SceneObject& object) {
  if (auto* collider = object.GetComponent<Collider2D>()) collider->setEnabled(false);
}

// A placed form or landed object is scenery: nothing may touch or find it.
void MakeScenery(SceneObject& object) {
  SwitchOffCollider(object);
  if (auto* item = object.GetComponent<Item>()) item->setEnabled(false);
}

SceneObject* FirstChildOf(const Ref<SceneObject>& object) {
  return object && object->childCount() > 0 ? object->child(0) : nullptr;
}

bool HasChildNamed(const SceneObject& object, const std::string& name) {
  for (const auto& child : object.children())
    if (child->name() == name) return true;
  return false;
}

std::shared_ptr<const Template> RoomTemplate(const std::string& name) {
  if (!ResourceStore::HasCurrent()) return nullptr;
  return ResourceStore::Current().LoadTemplate(CatalogueNames::TemplatePath(RoomScene::selectedRoom, name));
}

SceneObject* InstantiateRoomTemplate(const std::string& name) {
  auto form = RoomTemplate(name);
  return form ? form->Instantiate() : nullptr;
}
}  // namespace

void Item::Start() {
  bCleaning = false;
  // Dragging raises the sorting order; this is the value MoveBack and SnapToPosition put back.
  if (auto* renderer = GetComponent<SpriteRenderer>()) sortingOrder = renderer->sortingOrder();
}

void Item::Update() {
  if (GameData::bOutOfTime && bDrag) {
    StartRoutine("MoveBack");
    bDrag = false;
  }
}

// --- Touches ---

void Item::OnPointerClick(PointerEventData&) {
  if (bTaskCompleted || !RoomTakesTouches()) return;
  if (Tutorial::Runs()) {
    // The tutorial accepts one tap only: in phase 4, on a changeSprite object with the same name
    // as the first child of F2Start.
    Tutorial* tutorial = Tutorial::Instance.get();
    if (!tutorial || Tutorial::TutorialPhase != 4 || itemActionType != ItemActionType::changeSprite) return;
    SceneObject* tapTarget = FirstChildOf(tutorial->F2Start);
    if (!tapTarget || tapTarget->name() != object().name()) return;
    Tutorial::TutorialPhase = 5;
    ChangeSprite();
    PlayToolClick();
    return;
  }
  if (GameData::bOutOfTime) return;
  switch (itemActionType) {
    case ItemActionType::rotate:
      Rotate();
      PlayToolClick();
      break;
    case ItemActionType::changeSprite:
      ChangeSprite();
      break;
    case ItemActionType::eraseSprite:
      EraseSprite();
      break;
    default:
      break;
  }
}

void Item::OnBeginDrag(PointerEventData& eventData) {
  // An object still gliding home cannot be grabbed, as the glide and the finger would both be
  // setting its position.
  if (bTaskCompleted || bMovingBack || GameData::bOutOfTime || !RoomTakesTouches()) return;
  if (Tutorial::Runs()) {
    Tutorial* tutorial = Tutorial::Instance.get();
    if (!tutorial || Tutorial::TutorialPhase != 7 || !tutorial->F3Start || tutorial->F3Start->childCount() != 1) return;
    if (tutorial->F3Start->child(0)->name() != object().name()) return;
  }
  PlayToolClick();
  if (itemActionType != ItemActionType::move && itemActionType != ItemActionType::moveAndChangeSprite &&
      itemActionType != ItemActionType::dispose)
    return;
  bCleaning = false;
  bDrag = true;
  diffPos = object().position() - Camera::ScreenToWorld(eventData.position, 0);
  diffPos.z = 0;
  if (auto* renderer = GetComponent<SpriteRenderer>()) {
    renderer->setSortingOrder(kDraggedSortingOrder);
    renderer->setSortingLayerName("MOVE");
  }
  SetGlow();
}

void Item::OnDrag(PointerEventData& eventData) {
  if (bTaskCompleted || GameData::bOutOfTime || !bDrag) return;
  const Vec2 aboveFinger{eventData.position.x, eventData.position.y + kHeldAboveFingerPx};
  Vec3 p = Camera::ScreenToWorld(aboveFinger, 100) + diffPos;
  // The negated tests also clamp a NaN coordinate, which a plain "less or equal" would let
  // through. Only the left and top sides are limited.
  if (!(p.x > LeftBorder)) p.x = LeftBorder;
  if (!(p.y < TopBorder)) p.y = TopBorder;
  object().setPosition({p.x, p.y, 0});
}

// The anchor must have no child yet, and the distance must be strictly smaller: with an offset of
// 1, a drop at 0.99 lands and one at exactly 1 does not. A dragged object has z 0, so the anchor's
// own depth counts towards the distance.
bool Item::AcceptsLanding(const SceneObject* anchor) const {
  return anchor && anchor->childCount() == 0 && Vec3::Distance(object().position(), anchor->position()) < SnapItemOffset;
}

void Item::RefuseDrop() {
  RefusalNote::Refuse(object());
  StartRoutine("MoveBack");
}

void Item::OnEndDrag(PointerEventData&) {
  // If time has run out, bDrag is left set on purpose of the flow: Update sees it and sends the
  // object home.
  if (bTaskCompleted || GameData::bOutOfTime || !bDrag) return;
  bDrag = false;

  if (itemActionType == ItemActionType::dispose) {
    const Vec3 at = object().position();
    if (Physics2D::OverlapCircleAll(at.xy(), kTrashSearchRadius, Layers::GetMask({"Trash"})).empty()) {
      RefuseDrop();
      return;
    }
    bTaskCompleted = true;
    StartRoutine("FadeOutSprite", FadeOutSprite(0, 0.2f));
    return;
  }
  if (itemActionType != ItemActionType::move && itemActionType != ItemActionType::moveAndChangeSprite) return;

  if (AcceptsLanding(EndPosition.get())) {
    // A named holder has to be in the scene before the object may land; if it is missing, the drop
    // is refused without trying the alternatives.
    if (!itemHolder.empty() && !SceneObject::Find(itemHolder)) {
      RefuseDrop();
      return;
    }
    StartRoutine("SnapToPosition");
    if (Tutorial::TutorialPhase == 7) Tutorial::TutorialPhase = 8;
    return;
  }
  const std::vector<std::string> alternativePrefabs = ItemData::SplitList(alternativePrefabsName, true);
  // Positions and form names pair up by index, and the first position in reach wins, not the
  // nearest. With three positions and two names, the third gets an empty name and SnapToPosition
  // falls back to the object's usual placed form. Overwriting EndPosition is what sends the glide
  // there.
  for (std::size_t i = 0; i < alternativeEndPositions.size(); ++i) {
    if (!AcceptsLanding(alternativeEndPositions[i].get())) continue;
    EndPosition = alternativeEndPositions[i];
    selectedAltPrefabName = i < alternativePrefabs.size() ? alternativePrefabs[i] : std::string();
    StartRoutine("SnapToPosition");
    return;
  }
  RefuseDrop();
}

// --- Glow ---

void Item::SetGlow() {
  SceneObject* glowObject = SceneObject::Find("GLOW");
  if (Glow* glow = glowObject ? glowObject->GetComponent<Glow>() : nullptr) glow->ActiveItem = &object();
}

void Item::ReleaseGlow() {
  SceneObject* glowObject = SceneObject::Find("GLOW");
  if (Glow* glow = glowObject ? glowObject->GetComponent<Glow>() : nullptr) glow->ActiveItem = nullptr;
}

void Item::ReportTaskCompleted(Vec3 position) {
  if (Camera* camera = Camera::main()) camera->object().SendMessage("TaskCompleted", position);
}

void Item::PutIntoHolder(SceneObject& placed) {
  if (itemHolder.empty()) return;
  SceneObject* holder = SceneObject::Find(itemHolder);
  if (!holder) return;
  if (destroyWithItemHolder) placed.SetParent(holder, true);
  // The holder collects the placed names, each closed by a semicolon, as in "A;B;". ChangeSprite
  // on the holder searches this string for the names it needs, so the separator must stay the same
  // in both places.
  if (auto* holderItem = holder->GetComponent<Item>()) holderItem->ContainingItemsList += CatalogueNames::PlacedForm(object().name()) + ";";
}

// --- Carrying ---

TimedRoutine Item::SnapToPosition() {
  bCleaning = true;
  bTaskCompleted = true;
  RoomScene::bTaskAnim = true;
  if (IsLastTask()) RoomScene::bPause = true;
  co_await WaitForEndOfFrame();

  SceneObject& self = object();
  // Held as a Ref because the anchor may disappear during a wait; the glide then stops and the
  // routine ends without reporting a task.
  const Ref<SceneObject> anchor = EndPosition;
  float t = 0;
  while (anchor && t < 1) {
    t += kGlideStep;
    self.setPosition(Vec3::Lerp(self.position(), anchor->position(), t));
    co_await WaitForSeconds(kGlideStepSeconds);
  }
  if (!anchor) {
    bCleaning = false;
    ReleaseGlow();
    co_return;
  }
  self.setPosition(anchor->position());
  ReportTaskCompleted(anchor->position());

  if (itemActionType == ItemActionType::moveAndChangeSprite) {
    const std::string formName = !selectedAltPrefabName.empty() ? selectedAltPrefabName : CatalogueNames::PlacedForm(self.name());
    if (SceneObject* form = InstantiateRoomTemplate(formName)) {
      // Reset first, so that the anchor's own scale does not multiply into the form's.
      anchor->setLocalScale({1, 1, 1});
      form->SetParent(anchor.get(), true);
      form->setLocalPosition({});
      form->setLocalScale(self.localScale() * endScaleFactor);
      // This turns the form further from the rotation its template gave it, whereas an object that
      // lands as itself has its angle set outright below.
      form->Rotate(endRotation);
      MakeScenery(*form);
      PutIntoHolder(*form);
    }
    if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->setEnabled(false);
    // Cleared here because the object is destroyed next and this branch returns before the
    // lingering wait that ends the other one.
    bCleaning = false;
    ReleaseGlow();
    SceneObject::Destroy(&self);
    co_return;
  }

  anchor->setLocalScale({1, 1, 1});
  self.SetParent(anchor.get(), true);
  self.setLocalPosition({});
  if (auto* renderer = GetComponent<SpriteRenderer>()) {
    renderer->setSortingOrder(sortingOrder);
    renderer->setSortingLayerName("Default");
  }
  self.setRotation(endRotation);
  self.setLocalScale(self.localScale() * endScaleFactor);
  MakeScenery(self);
  PutIntoHolder(self);

  ReleaseGlow();
  co_await WaitForSeconds(kLingerSeconds);
  bCleaning = false;
}

TimedRoutine Item::MoveBack() {
  if (bMovingBack) co_return;
  bMovingBack = true;
  co_await WaitForEndOfFrame();
  ReleaseGlow();

  SceneObject& self = object();
  // Ten steps; the tenth, at exactly 1, puts the object home.
  for (float t = kGlideStep; t <= 1; t += kGlideStep) {
    self.setPosition(Vec3::Lerp(self.position(), StartPosition, t));
    co_await WaitForSeconds(kGlideStepSeconds);
  }
  self.setPosition(StartPosition);
  // Restored only on arrival, so the object stays on the "MOVE" layer for the whole way back.
  if (auto* renderer = GetComponent<SpriteRenderer>()) {
    renderer->setSortingOrder(sortingOrder);
    renderer->setSortingLayerName("Default");
  }
  bMovingBack = false;
}

// --- Finishing in place ---

void Item::Rotate() {
  if (bRotated) return;
  bRotated = true;
  StartRoutine("RotateSprite", RotateSprite(0.05f, 0.2f));
}

TimedRoutine Item::RotateSprite(float waitTime, float rotateTime) {
  bTaskCompleted = true;
  RoomScene::bTaskAnim = true;
  bCleaning = true;
  SetGlow();
  if (IsLastTask()) RoomScene::bPause = true;
  co_await WaitForSeconds(waitTime);

  const float from = startRotation;
  const float to = endRotation;
  float elapsed = 0;
  // The test allows elapsed to equal 1, so one more frame may run: with frames of 0.05 s and a
  // turn of 0.2 s, elapsed gains 0.25 each time and the fifth frame reaches 1.25, clamped to 1 for
  // the angle. The frame limit ends the loop even if delta time stays 0.
  for (int frame = 0; frame <= kMaxTurnFrames && elapsed <= 1;) {
    ++frame;
    elapsed += Time::deltaTime() / rotateTime;
    co_await WaitForEndOfFrame();
    object().setRotation(BlendAngles(from, to, std::min(elapsed, 1.0f)));
  }
  ReportTaskCompleted(object().position());
  MakeScenery(object());
  ReleaseGlow();
  co_await WaitForSeconds(kLingerSeconds);
  bCleaning = false;
}

void Item::ChangeSprite() {
  Log::Info("name: " + object().name());
  // Needed names are looked up in the string PutIntoHolder fills: if "A" is needed and the list
  // holds only "B;", the search for "A;" fails and the tap is refused with the item's own message.
  for (const std::string& needed : ItemData::SplitList(DepnedentItemsList, true))
    if (ContainingItemsList.find(needed + ";") == std::string::npos) {
      RefusalNote::Refuse(object(), notReadyMessage);
      return;
    }
  SceneObject* anchor = EndPosition.get();
  const auto formTemplate = RoomTemplate(CatalogueNames::PlacedForm(object().name()));
  // Checked before any flag is set, so without an anchor or a template the tap changes nothing.
  if (!anchor || !formTemplate) return;
  if (IsLastTask()) RoomScene::bPause = true;
  SceneObject* form = formTemplate->Instantiate();
  if (!form) return;

  anchor->setLocalScale({1, 1, 1});
  form->SetParent(anchor, true);
  form->setLocalPosition({});
  // The object's own scale grows by the factor first, so the form gets it twice.
  object().setLocalScale(object().localScale() * endScaleFactor);
  Log::Info("blanket: ");
  // With a scale of 1 and a factor of 0.5, the object goes to 0.5 and the form to 0.25.
  form->setLocalScale(object().localScale() * endScaleFactor);
  form->Rotate(endRotation);
  MakeScenery(*form);

  bTaskCompleted = true;
  RoomScene::bTaskAnim = true;
  ReportTaskCompleted(object().position());
  PlayToolClick();
  // The routine waits half a second and then destroys the object only if its renderer is off, so
  // hiding the sprite on the next line is what marks it for removal.
  StartRoutine("CiscenjeJeUToku");
  if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->setEnabled(false);
}

TimedRoutine Item::CiscenjeJeUToku() {
  bCleaning = true;
  co_await WaitForSeconds(kLingerSeconds);
  bCleaning = false;
  auto* renderer = GetComponent<SpriteRenderer>();
  if (renderer && !renderer->enabled()) SceneObject::Destroy(&object());
}

void Item::EraseSprite() {
  // Unlike ChangeSprite, this looks for the needed names among the object's direct children, not
  // in ContainingItemsList.
  for (const std::string& needed : ItemData::SplitList(DepnedentItemsList, true))
    if (!HasChildNamed(object(), needed)) {
      RefusalNote::Refuse(object(), notReadyMessage);
      return;
    }
  PlayToolClick();
  bTaskCompleted = true;
  RoomScene::bTaskAnim = true;
  SetGlow();
  SwitchOffCollider(object());
  StartRoutine("FadeOutSprite", FadeOutSprite(0, 1));
}

void Item::FadeOut_CleaningTool() {
  // The collider goes off before the 0.3 s wait, so a second stroke of the tool cannot find the
  // same dirt and use up another action.
  SwitchOffCollider(object());
  StartRoutine("FadeOutSprite", FadeOutSprite(0.3f, 1));
}

TimedRoutine Item::FadeOutSprite(float waitTime, float fadeTime) {
  bCleaning = true;
  if (IsLastTask()) RoomScene::bPause = true;
  co_await WaitForSeconds(waitTime);

  Ref<SpriteRenderer> renderer = GetComponent<SpriteRenderer>();
  std::vector<Ref<SpriteRenderer>> childRenderers;
  for (const auto& child : object().children())
    if (auto* childRenderer = child->GetComponent<SpriteRenderer>()) childRenderers.emplace_back(childRenderer);
  // Alpha lost per step: a fade of 0.2 s gives 0.25 and takes four steps from full alpha, while a
  // fade of 1 s gives 0.05 and takes about twenty.
  const float alphaStep = kFadeStepSeconds / fadeTime;

  while (renderer && renderer->color().a > 0) {
    co_await WaitForSeconds(kFadeStepSeconds);
    if (!renderer) break;
    // Stopping at 0 is what ends the loop. The colour is set to white, so a tint is not kept, and
    // child sprites take over this alpha whatever their own was.
    const Color faded{1, 1, 1, std::max(0.0f, renderer->color().a - alphaStep)};
    renderer->setColor(faded);
    for (const auto& childRenderer : childRenderers)
      if (childRenderer) childRenderer->setColor(faded);
  }
  // Reported once the fade is over, or right after the first wait if there is no renderer, and
  // while the object still exists to give its position.
  ReportTaskCompleted(object().position());
  ReleaseGlow();
  co_await WaitForSeconds(kLingerSeconds);
  bCleaning = false;
  SceneObject::Destroy(&object());
}
