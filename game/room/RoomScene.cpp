/*
 * Runs one visit to a room: it builds tools, items and hint copies from the room's tables, counts
 * finished tasks and ends the visit in a won or lost popup. Start zeroes the shared counters
 * before anything is spawned, because the spawning adds to them. bPause holds the countdown, and
 * DelayPause is the routine that releases it after a popup. A video request is remembered in
 * menuWatchVideoName, which the two video outcome handlers read to tell a hint from extra time.
 */
#include "game/room/RoomScene.h"

#include <memory>
#include <optional>
#include <string_view>

#include "game/audio/SoundManager.h"
#include "game/content/CatalogueNames.h"
#include "game/content/ItemsData.h"
#include "game/content/RoomTables.h"
#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/interaction/ParticlesController.h"
#include "game/interaction/Tutorial.h"
#include "game/menus/EscapeButtonManager.h"
#include "game/menus/MenuManager.h"
#include "game/services/AdsManager.h"
#include "game/state/GameData.h"
#include "platform/anim/AnimationController.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Statics.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/list/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The strings here are what StartRoutine, StopRoutine and SendMessage look up, so renaming one
// means changing its callers too: the countdown, for instance, reports to this object with
// "OutOfTime". SetBlockAll has no entry because it takes arguments and is started from a routine
// already built.
TIDY_REGISTER_COMPONENT(RoomScene, t) {
  t.Field("PopUpCrossPromotion", &RoomScene::PopUpCrossPromotion);
  t.Field("PopUpPause", &RoomScene::PopUpPause);
  t.Field("PopUpLevelCompleted", &RoomScene::PopUpLevelCompleted);
  t.Field("PopUpLevelFailed", &RoomScene::PopUpLevelFailed);
  t.Field("PopUpWatchVideoForTime", &RoomScene::PopUpWatchVideoForTime);
  t.Field("PopUpVideoNotAvailable", &RoomScene::PopUpVideoNotAvailable);
  t.Field("PopUpWIN", &RoomScene::PopUpWIN);
  t.Field("menuManager", &RoomScene::menuManager);
  t.Field("BtnMenuBG", &RoomScene::BtnMenuBG);
  t.Field("animMoreOptionsMenu", &RoomScene::animMoreOptionsMenu);
  t.Field("BlockAll", &RoomScene::BlockAll);
  t.Field("HintBg", &RoomScene::HintBg);
  t.Field("LevelBg", &RoomScene::LevelBg);
  t.Field("animTasks", &RoomScene::animTasks);
  t.Field("txtAllTasks", &RoomScene::txtAllTasks);
  t.Field("txtCompletedTasks", &RoomScene::txtCompletedTasks);
  t.Field("txtHintsLeft", &RoomScene::txtHintsLeft);
  t.Field("imgHintsLeft", &RoomScene::imgHintsLeft);
  t.Field("imgHintsLeftOff", &RoomScene::imgHintsLeftOff);
  t.Field("hintsLeft", &RoomScene::hintsLeft);
  t.Field("btnHintsLeft", &RoomScene::btnHintsLeft);
  t.Field("psController", &RoomScene::psController);
  t.Field("videoAdText", &RoomScene::videoAdText);
  t.Operation("TaskCompleted", &RoomScene::TaskCompleted);
  t.Operation("OutOfTime", &RoomScene::OutOfTime);
  t.Operation("btnHomeClick", &RoomScene::btnHomeClick);
  t.Operation("btnReplayClick", &RoomScene::btnReplayClick);
  t.Operation("btnNextLevelClick", &RoomScene::btnNextLevelClick);
  t.Operation("ShowHint", &RoomScene::ShowHint);
  t.Operation("btnWatchVideoTime", &RoomScene::btnWatchVideoTime);
  t.Operation("btnTimeNoThanksClick", &RoomScene::btnTimeNoThanksClick);
  t.Operation("FinishWatchingVideo", &RoomScene::FinishWatchingVideo);
  t.Operation("FinishWatchingVideoError", &RoomScene::FinishWatchingVideoError);
  t.Operation("btnClosePopUpVideoNotAvailable", &RoomScene::btnClosePopUpVideoNotAvailable);
  t.Operation("btnPauseClick", &RoomScene::btnPauseClick);
  t.Operation("btnResumeGameClick", &RoomScene::btnResumeGameClick);
  t.Operation("btnMenuClick", &RoomScene::btnMenuClick);
  t.Operation("btnMoreAppsClick", &RoomScene::btnMoreAppsClick);
  t.Operation("btnCloseMoreAppsClick", &RoomScene::btnCloseMoreAppsClick);
  t.Operation("ClickSound", &RoomScene::ClickSound);
  t.Routine("WaitStart", &RoomScene::WaitStart);
  t.Routine("End", &RoomScene::End);
  t.Routine("FadeInHint", &RoomScene::FadeInHint);
  t.Routine("FadeOutHint", &RoomScene::FadeOutHint);
  t.Routine("SetBtnHintActive", &RoomScene::SetBtnHintActive);
  t.Routine("DelayPause", &RoomScene::DelayPause);
  t.Routine("ErrorWatchVideoUnblock", &RoomScene::ErrorWatchVideoUnblock);
  t.Routine("TimeNoThanks", &RoomScene::TimeNoThanks);
  t.Routine("CloseHintError", &RoomScene::CloseHintError);
  t.Routine("DelayErrorMessage", &RoomScene::DelayErrorMessage);
  t.Routine("AutoHideMoreOptionsMenu", &RoomScene::AutoHideMoreOptionsMenu);
}

namespace {
const StaticsRegistrar kRoomSceneStatics([] {
  Statics::Register("RoomScene.instance", RoomScene::instance);
  Statics::Register("RoomScene.bTaskAnim", RoomScene::bTaskAnim);
  Statics::Register("RoomScene.bPause", RoomScene::bPause);
  Statics::Register("RoomScene.bMoreOptionsMenu", RoomScene::bMoreOptionsMenu);
  // Set by name from ?room=N and --room N: a room that does not exist is refused there.
  Statics::RegisterInRange("RoomScene.selectedRoom", RoomScene::selectedRoom, 1, GameData::kRoomCount);
  Statics::Register("RoomScene.ToolActionsLeft", RoomScene::ToolActionsLeft);
});

// Keeps the room's own anchor group and the picture, drops the other rooms' groups.
void KeepOnlyRoom(SceneObject& container, const std::string& roomGroup) {
  // Walks from the last child to the first, so the indexes still to come stay valid whatever
  // happens to the child just handled.
  for (int i = container.childCount() - 1; i >= 0; --i) {
    SceneObject* child = container.child(i);
    // The rooms' groups start switched off in the scene, so the seven
    // removed here stay out of the entry's lookups and drawing until the end
    // of the frame, when they are gone.
    if (child->name() == roomGroup || child->name() == "BG")
      child->SetActive(true);
    else
      SceneObject::Destroy(child);
  }
}

// Makes the object without a parent, so the caller must place it; null when no template exists at
// the path.
SceneObject* Spawn(const std::string& path) {
  auto found = ResourceStore::Current().LoadTemplate(path);
  return found ? found->Instantiate(nullptr) : nullptr;
}

// An anchor of the room's group, as a path lookup would find it (active only).
SceneObject* AnchorIn(SceneObject* group, const std::string& name) {
  // A missing group, a missing child and a switched-off anchor all give null, so callers need one
  // check.
  SceneObject* anchor = group ? group->FindChild(name) : nullptr;
  return anchor && anchor->activeInHierarchy() ? anchor : nullptr;
}

void PlayButtonClick() {
  if (auto* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}

// The first two are the values menuWatchVideoName takes while a video is wanted; an empty string
// there means nothing is pending.
constexpr const char* kHintsRequest = "HintsButton";
constexpr const char* kTimeRequest = "Time";
constexpr const char* kVideoNotAvailable = "Video not available at the moment";
constexpr float kAutoHideAfter = 5.0f;
constexpr float kAutoHideStep = 0.5f;

// The availability check doubles as the request: with bWatchVideoStart set, the ads component
// treats it as a wish to see the video. Callers therefore set that flag and menuWatchVideoName
// first.
void AskForVideo() {
  if (auto* ads = AdsManager::Instance()) ads->IsVideoRewardAvailable();
}
}  // namespace

void RoomScene::Awake() {
  instance = this;
  bTaskAnim = false;
  // 1.7777778 is a 16:9 screen, which gives scale 1. A narrower 4:3 screen gives 0.444 * -0.07 +
  // 1, about 0.969, and a wider 2:1 screen about 1.016. Level and hint pictures take the same
  // factor so that they stay aligned.
  const float s = (1.7777778f - static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())) * -0.07f + 1;
  if (LevelBg && LevelBg->object().parent()) LevelBg->object().parent()->setLocalScale({s, s, s});
  if (HintBg) HintBg->object().setLocalScale({s, s, s});
}

void RoomScene::Start() {
  // Both video flags are static and could carry over from an earlier visit. A stale ready flag
  // would make OutOfTime offer a video that nobody has checked for.
  GameData::bWatchVideoReady = false;
  GameData::bWatchVideoStart = false;
  Device::setMultiTouchEnabled(false);
  bMoreOptionsMenu = false;
  GameData::Init();

  Tutorial* tutorial = GetComponent<Tutorial>();
  // bTutorial is set on both paths, since it is shared state: while it is true the clock stands
  // still, hints are free and RoomBusy refuses the pause button.
  if (Tutorial::DueIn(selectedRoom)) {
    if (tutorial) tutorial->setEnabled(true);
    Tutorial::bTutorial = true;
  } else {
    if (tutorial) tutorial->DestroyTut();
    Tutorial::bTutorial = false;
  }

  // The hint layer must be active while the room is built, because AnchorIn refuses anchors that
  // are inactive in the hierarchy. FadeOutHint2 switches it off again once the hints are placed.
  if (HintBg) HintBg->object().SetActive(true);
  ToolActionsLeft = {0, 0, 0};
  // End compares this with the room count, and the next-level button counts on from it, so it has
  // to match the room being built.
  GameData::CurrentLevel = selectedRoom;
  GameData::TotalTasks = 0;
  GameData::CompletedTasks = 0;
  // The room starts paused and WaitStart releases it two seconds later, so ticks in between take
  // no time off the clock.
  bPause = true;
  StartRoutine("WaitStart");
  GameData::SetNewLevel();
  if (txtCompletedTasks) txtCompletedTasks->setText("0");
  // The number of hints left is the index into the sprite list. A count outside the list leaves
  // the badge's sprite unchanged.
  if (imgHintsLeft && GameData::HintsLeft >= 0 && GameData::HintsLeft < static_cast<int>(hintsLeft.size()))
    imgHintsLeft->setSprite(hintsLeft[GameData::HintsLeft]);

  ShowRoomPicture(selectedRoom);

  // Empties each tagged anchor before anything is spawned; run after CreateItems, this would
  // destroy the new items as well.
  for (SceneObject* anchor : SceneObject::FindWithTag("ANCHOR"))
    for (int i = anchor->childCount() - 1; i >= 0; --i) SceneObject::Destroy(anchor->child(i));

  // Tools come before items: CreateItems compares each cleaning row with the tools array filled
  // here to choose the item's layer.
  CreateTools();
  CreateItems();
}

// Puts one picture on both the level and the hint layer, strips both of other rooms' groups, and
// applies the room's vertical offset, if it has one, to both. A difference between the two would
// show hints beside their real places.
void RoomScene::ShowRoomPicture(int room) {
  const std::string roomGroup = CatalogueNames::RoomGroup(room);
  SpriteRef picture;
  // Copies the loaded sprite, so both layers share an instance that is separate from the one the
  // store handed out. If nothing loads, the picture stays null and is still assigned.
  if (SpriteRef loaded = ResourceStore::Current().LoadSprite("BGCompressed/" + roomGroup))
    picture = std::make_shared<Sprite>(*loaded);

  Image* hintPicture = nullptr;
  if (HintBg)
    if (SceneObject* bg = HintBg->object().FindChild("BG")) hintPicture = bg->GetComponent<Image>();
  if (hintPicture) {
    hintPicture->setSprite(picture);
    hintPicture->setEnabled(true);
  }
  if (LevelBg) LevelBg->setSprite(picture);

  if (HintBg) KeepOnlyRoom(HintBg->object(), roomGroup);
  if (LevelBg && LevelBg->object().parent()) KeepOnlyRoom(*LevelBg->object().parent(), roomGroup);

  if (const std::optional<float> y = RoomTables::PictureOffset(room)) {
    if (auto* rect = LevelBg ? LevelBg->GetComponent<RectTransform>() : nullptr) rect->setAnchoredPosition({0, *y});
    if (auto* rect = hintPicture ? hintPicture->GetComponent<RectTransform>() : nullptr) rect->setAnchoredPosition({0, *y});
  }
}

void RoomScene::CreateTools() {
  tools = CleaningTool::ReturnRoomTools(selectedRoom);
  // Slots are numbered from 1, while tools and ToolActionsLeft are indexed from 0. A slot without
  // a parent object or template is skipped and the others are still filled.
  for (int slot = 1; slot <= ToolTable::kSlotCount; ++slot) {
    SceneObject* parent = SceneObject::Find(ToolTable::SlotName(slot));
    auto found = ResourceStore::Current().LoadTemplate(ToolTable::InSlot(slot)->templatePath);
    if (!parent || !found) continue;
    // Made inside its slot: a tool is an interface element and takes its
    // place from the slot's rectangle.
    SceneObject* tool = found->Instantiate(parent);
    if (!tool) continue;
    tool->setLocalScale({1, 1, 1});
    // Tells the tool which slot it sits in, using the 1-based number.
    if (auto* behaviour = tool->GetComponent<CleaningTool>()) behaviour->ToolNo = slot;
  }
}

// Turns each catalogue row into an item at a start anchor and, for actions with a visible result,
// a hint copy at the place where it should end up. It relies on ShowRoomPicture having activated
// the room's groups and on CreateTools having filled tools.
void RoomScene::CreateItems() {
  HintSprites.clear();
  // These borders are static on Item; without the marker object they keep whatever values they
  // had.
  if (SceneObject* border = SceneObject::Find("TopLeftBorder")) {
    Item::TopBorder = border->position().y;
    Item::LeftBorder = border->position().x;
  }

  const int room = selectedRoom;
  const std::string roomGroup = CatalogueNames::RoomGroup(room);
  SceneObject* anchors = SceneObject::Find("ImageBG/" + roomGroup);
  SceneObject* hintAnchors = SceneObject::Find("HelpImageBG/" + roomGroup);

  // A room without a catalogue builds nothing, rather than the rows of the
  // room entered before it, which would still be the active table.
  ItemsData::Init(room);
  const ItemTable noRows;
  const ItemTable& rows = room >= 1 && room <= GameData::kRoomCount ? *ItemsData::ActiveRoom : noRows;
  for (const auto& [key, row] : rows) {
    GameData::TotalTasks += 1;
    const std::string name = CatalogueNames::ObjectName(key);
    Log::Info(name);

    SceneObject* object = Spawn(CatalogueNames::TemplatePath(room, name));
    if (!object) continue;
    object->setName(name);

    // A row may list several start anchors; one is drawn at random, so an item can begin in a
    // different place on each visit.
    const std::vector<std::string> starts = ItemData::SplitList(row.START_POS_ANCHORS, false);
    SceneObject* start = AnchorIn(anchors, starts[Random::UniformInt(static_cast<int>(starts.size()))]);
    if (!start) {
      SceneObject::Destroy(object);
      continue;
    }
    // Parent first, local values second: position and scale are relative to the anchor, and
    // setting them earlier would place the item relative to no parent. The anchor's scale is reset
    // to 1 so that the row's SCALE applies undistorted.
    object->SetParent(start, true);
    start->setLocalScale({1, 1, 1});
    object->setLocalPosition({0, 0, 0});
    object->setLocalScale({row.SCALE.x, row.SCALE.y, 1});
    object->Rotate(static_cast<float>(row.START_ROT));

    Item* item = object->GetComponent<Item>();
    if (!item) continue;
    item->itemActionType = row.ACTION;
    item->startRotation = static_cast<float>(row.START_ROT);
    item->endRotation = row.EndAngle();
    item->endScaleFactor = row.END_SCALE_FACTOR;
    item->itemHolder = row.ITEM_HOLDER;
    item->destroyWithItemHolder = row.DESTROY_WITH_I_H;
    item->DepnedentItemsList = row.ITEMS_LIST;
    // Read only after parenting and positioning, so it holds the item's world position at its
    // start anchor.
    item->StartPosition = object->position();

    const ItemActionType action = row.ACTION;
    // Only these three actions get an end anchor here. The hint code below reads EndPosition for
    // the same actions, so this block has to come first.
    if (action == ItemActionType::move || action == ItemActionType::moveAndChangeSprite ||
        action == ItemActionType::changeSprite) {
      item->EndPosition = AnchorIn(anchors, row.END_POS_ANCHOR);
      if (!row.END_POS_ANCHOR2.empty()) {
        // Cleared before filling, so the list holds only this row's anchors and none the template
        // may have brought along.
        item->alternativeEndPositions.clear();
        for (const std::string& alternative : ItemData::SplitList(row.END_POS_ANCHOR2, true))
          item->alternativeEndPositions.emplace_back(AnchorIn(anchors, alternative));
      }
      item->alternativePrefabsName = row.PREFAB2;
    }

    if (action == ItemActionType::clean) {
      // Finds the slot holding the tool this row needs. A match at index 1 puts the item on the
      // layer of slot 2 and raises ToolActionsLeft[1], so each entry ends up as the number of
      // items its tool has to clean.
      for (int i = 0; i < ToolTable::kSlotCount; ++i)
        if (tools[i] == row.TOOL) {
          object->setLayer(Layers::NameToLayer(ToolTable::SlotLayer(i + 1)));
          ToolActionsLeft[i] += 1;
        }
      // Shifts the whole anchor 0.1 along z, after StartPosition was recorded from the unshifted
      // place.
      start->setPosition(start->position() + Vec3{0, 0, 0.1f});
    }

    // Cleaned items get no hint, and neither do moved items that are destroyed with their holder.
    // Rotated items and changed sprites get one.
    const bool hinted = action == ItemActionType::rotate || action == ItemActionType::changeSprite ||
                        ((action == ItemActionType::move || action == ItemActionType::moveAndChangeSprite) &&
                         !row.DESTROY_WITH_I_H);
    if (!hinted) continue;
    // The hint is spawned from the template of the item's placed form, so its name can differ from
    // the item's own.
    const std::string hintName = CatalogueNames::PlacedForm(name);
    SceneObject* hint = Spawn(CatalogueNames::TemplatePath(room, hintName));
    if (!hint) continue;
    hint->setName("HLP_" + hintName);
    // A rotated item finishes where it started, so its hint uses the start anchor; the others use
    // the end anchor. The hint layer has its own anchor group, in which the anchor of the same
    // name is looked up.
    SceneObject* place = action == ItemActionType::rotate ? start : item->EndPosition.get();
    SceneObject* hintAnchor = place ? AnchorIn(hintAnchors, place->name()) : nullptr;
    if (hintAnchor) {
      hint->SetParent(hintAnchor, true);
      hintAnchor->setLocalScale({1, 1, 1});
    }
    // The hint appears at its final size: a SCALE.x of 0.5 with a factor of 1.2 gives 0.6. The
    // rotation is likewise the end angle, not the start one.
    const float f = row.END_SCALE_FACTOR;
    hint->setLocalPosition({0, 0, 0});
    hint->setLocalScale({row.SCALE.x * f, row.SCALE.y * f, f});
    hint->Rotate(row.EndAngle());
    if (auto* renderer = hint->GetComponent<SpriteRenderer>()) {
      renderer->setSortingLayerName("HINT");
      // ShowHintImages sets the alpha of the renderers in this list, so one left out would stay
      // visible when the hint is hidden.
      HintSprites.emplace_back(renderer);
    }
    // This hint has a second sprite on a child, which needs the same sorting layer and a place in
    // HintSprites to appear and vanish with its parent.
    if (hint->name() == "HLP_Chandelier" && hint->childCount() > 0 && hint->child(0)->name() == "Chandelier") {
      Log::Info("SP SL");
      if (auto* renderer = hint->child(0)->GetComponent<SpriteRenderer>()) {
        renderer->setSortingLayerName("HINT");
        HintSprites.emplace_back(renderer);
      }
    }
    // The copy is only a picture: with its collider and Item switched off, it neither catches
    // touches meant for the real item nor acts as one.
    if (auto* collider = hint->GetComponent<Collider2D>()) collider->setEnabled(false);
    if (auto* hintItem = hint->GetComponent<Item>()) hintItem->setEnabled(false);
  }

  // Comes after the loop because it needs the complete HintSprites list, and because AnchorIn
  // would reject the hint anchors once the layer is off.
  FadeOutHint2();
  if (txtAllTasks) txtAllTasks->setText(std::to_string(GameData::TotalTasks));
  if (txtCompletedTasks) txtCompletedTasks->setText("0");
}

// Hides the hints at once and without a routine, leaving the layer inactive until FadeInHint
// switches it on.
void RoomScene::FadeOutHint2() {
  ShowHintImages(0);
  if (!HintBg) return;
  HintBg->setAlpha(0);
  HintBg->object().SetActive(false);
}

TimedRoutine RoomScene::WaitStart() {
  co_await WaitForSeconds(2.0f);
  bPause = false;
}

// Counts one finished task and ends the visit at the last one. With 5 tasks, the fourth call gives
// 4 < 5 and plays the small animation; the fifth gives 5, pauses the room and starts End.
void RoomScene::TaskCompleted(Vec3 itemPos) {
  if (auto* sound = SoundManager::Instance()) sound->Play_TaskCompleted();
  if (psController && animTasks) psController->ShootPS(itemPos, animTasks->object().position());
  GameData::CompletedTasks += 1;
  if (GameData::CompletedTasks < GameData::TotalTasks) {
    if (animTasks) animTasks->SetTrigger("tTaskCompleted");
  } else {
    // Caps the count, so the label never shows more tasks done than there are.
    GameData::CompletedTasks = GameData::TotalTasks;
    // Paused at once: End waits a second before its popup, and a tick in that time must not report
    // a time-out.
    bPause = true;
    if (animTasks) animTasks->SetTrigger("tAllTasksCompleted");
    StartRoutine("End");
  }
  if (txtCompletedTasks) txtCompletedTasks->setText(std::to_string(GameData::CompletedTasks));
}

TimedRoutine RoomScene::End() {
  // Stops the clock before the wait, so the time left that the popup reads no longer changes.
  object().SendMessage("StopTimer");
  co_await WaitForSeconds(1.0f);
  // The last room has no successor, so it shows PopUpWIN and unlocks nothing. The unlock in the
  // other branch does not depend on a menu manager being present.
  if (GameData::CurrentLevel < GameData::kRoomCount) {
    if (menuManager) menuManager->ShowPopUpMenu(PopUpLevelCompleted.get());
    GameData::UnlockLevel();
  } else if (menuManager) {
    menuManager->ShowPopUpMenu(PopUpWIN.get());
  }
}

// Sent by the countdown when it reaches zero and no cleaning is under way. The pause also keeps
// later ticks from sending it again.
void RoomScene::OutOfTime() {
  bPause = true;
  if (!menuManager) return;
  // Extra time is offered once. The counter rises when the offer is shown, not when a video is
  // watched, so the next time-out goes straight to PopUpLevelFailed.
  if (GameData::bWatchVideoReady && videoBonusTime == 0) {
    menuManager->ShowPopUpMenu(PopUpWatchVideoForTime.get());
    videoBonusTime += 1;
  } else {
    menuManager->ShowPopUpMenu(PopUpLevelFailed.get());
  }
}

// Shared way out for home, replay and next level. The blocker goes up before the scene load, so a
// second tap cannot start another one.
void RoomScene::LeaveRoom(const std::string& scene, bool stopTimer) {
  if (auto* ads = AdsManager::Instance()) ads->ShowInterstitial();
  if (stopTimer) object().SendMessage("StopTimer");
  PlayButtonClick();
  if (BlockAll) BlockAll->setBlocksRaycasts(true);
  Engine::Current().LoadScene(scene);
}

void RoomScene::btnHomeClick() { LeaveRoom("Map", true); }

void RoomScene::btnReplayClick() { LeaveRoom("Room", true); }

// The countdown was already stopped when the room was completed.
void RoomScene::btnNextLevelClick() {
  // Start reads selectedRoom when the scene loads again, so both numbers move on before LeaveRoom:
  // finishing room 3 sets them to 4.
  GameData::CurrentLevel += 1;
  selectedRoom = GameData::CurrentLevel;
  LeaveRoom("Room", false);
}

// --- Hints ---

void RoomScene::ShowHintImages(float alpha) {
  for (auto& renderer : HintSprites)
    if (renderer) renderer->setColor({1, 1, 1, alpha});
  if (HintBg) HintBg->setAlpha(alpha);
}

void RoomScene::BlockTouches(bool block) {
  if (BlockAll) BlockAll->setBlocksRaycasts(block);
}

void RoomScene::SetHintButtonLook(const SpriteRef& look) {
  if (auto* image = btnHintsLeft ? btnHintsLeft->GetComponent<Image>() : nullptr) image->setSprite(look);
}

// Spends a stored hint or, with none left, asks for a video that pays for one. bHintActivated
// stays true from the press until FadeOutHint ends, so a second press in that time costs nothing
// and requests nothing.
void RoomScene::ShowHint() {
  // Refuses with fewer than 3 seconds left; the plain hint alone stays up for about two and blocks
  // touches meanwhile.
  if (GameData::TimeLeft < 3) return;
  PlayButtonClick();
  if (GameData::HintsLeft >= 1 && !bHintActivated) {
    // The tutorial's hint is free. Moving phase 9 to 10 tells FadeOutHint to hold the picture
    // longer and then finish the tutorial.
    if (!Tutorial::bTutorial)
      GameData::HintsLeft -= 1;
    else if (GameData::TutorialShown == 0 && Tutorial::TutorialPhase == 9)
      Tutorial::TutorialPhase = 10;

    // Reads the count after the decrement: spending the last hint gives 0, so the badge and number
    // disappear and the video label takes their place.
    if (GameData::HintsLeft == 0) {
      if (!hintsLeft.empty()) SetHintButtonLook(hintsLeft[0]);
      if (imgHintsLeft) imgHintsLeft->setEnabled(false);
      // The count is drawn on its badge: a "1" left beside the bulb would
      // promise a hint the button no longer has.
      if (txtHintsLeft) txtHintsLeft->setEnabled(false);
      if (videoAdText) videoAdText->SetActive(true);
    } else {
      if (videoAdText) videoAdText->SetActive(false);
      if (txtHintsLeft) txtHintsLeft->setText(std::to_string(GameData::HintsLeft));
      if (imgHintsLeft && GameData::HintsLeft < static_cast<int>(hintsLeft.size()))
        imgHintsLeft->setSprite(hintsLeft[GameData::HintsLeft]);
    }

    StopRoutine("FadeInHint");
    StopRoutine("FadeOutHint");
    bHintActivated = true;
    StartRoutine("FadeInHint");
  } else if (GameData::HintsLeft == 0 && !bHintActivated && videoBonusHints < GameData::VideoHints) {
    // Both are set before the request, so an answer that comes during the call already finds what
    // it was for.
    menuWatchVideoName = kHintsRequest;
    GameData::bWatchVideoStart = true;
    AskForVideo();
  }
}

TimedRoutine RoomScene::FadeInHint() {
  // Touches stay blocked until FadeOutHint lowers the blocker at its end; stopping that routine
  // without starting a new one would leave the room blocked.
  BlockTouches(true);
  if (HintBg) HintBg->object().SetActive(true);
  ShowHintImages(1);
  co_await WaitForSeconds(0.02f);
  // Handed on as a routine of its own, so both halves can be stopped by name when a new hint
  // begins.
  StartRoutine("FadeOutHint");
}

// Holds the picture for 2 seconds, plus 2 in tutorial phase 10 and 3 for a hint earned by video,
// so a video hint stays 5 seconds. It then hides the layer and gives touches back.
TimedRoutine RoomScene::FadeOutHint() {
  co_await WaitForSeconds(2.0f);
  if (Tutorial::TutorialPhase == 10) co_await WaitForSeconds(2.0f);
  if (bVideoBonusHintActivated) {
    co_await WaitForSeconds(3.0f);
    // Cleared here so that only the hint paid for by the video gets the longer time.
    bVideoBonusHintActivated = false;
  }
  ShowHintImages(0);
  co_await WaitForSeconds(0.02f);
  co_await WaitForSeconds(0.5f);
  if (HintBg) HintBg->object().SetActive(false);
  bHintActivated = false;
  BlockTouches(false);
  // Ends the tutorial only after its hint has gone. Phase 100 no longer matches 10, so later hints
  // skip this block and the extra wait above.
  if (Tutorial::TutorialPhase == 10) {
    Tutorial::bTutorial = false;
    GameData::TuturialOver();
    Tutorial::TutorialPhase = 100;
  }
}

TimedRoutine RoomScene::SetBtnHintActive() {
  co_await WaitForSeconds(0.5f);
  if (GameData::bWatchVideoReady) co_return;
  if (btnHintsLeft) btnHintsLeft->setInteractable(false);
  SetHintButtonLook(imgHintsLeftOff);
}

// --- Shared routines ---

TimedRoutine RoomScene::DelayPause() {
  // Releases the pause after 0.7 seconds, which leaves a closing popup some time before the clock
  // counts again.
  co_await WaitForSeconds(0.7f);
  bPause = false;
}

TimedRoutine RoomScene::SetBlockAll(float time, bool blockRays) {
  // Looked up by name only when the field was not assigned, and then kept for later calls.
  if (!BlockAll)
    if (SceneObject* fallback = SceneObject::Find("ForegroundBlockAll")) BlockAll = fallback->GetComponent<InputBlocker>();
  co_await WaitForSeconds(time);
  if (!BlockAll) co_return;
  BlockAll->setBlocksRaycasts(blockRays);
  // Unlike BlockTouches, this also sets the alpha, so the blocker is visible while it blocks and
  // clear when it does not.
  BlockAll->setAlpha(blockRays ? 1.0f : 0.0f);
}

void RoomScene::BlockForInactiveTime() {
  // Blocks at once and lets the routine lift the block after AnimationInactiveTime, so popup
  // buttons cannot be pressed in that period.
  BlockTouches(true);
  StartRoutine("SetBlockAll", SetBlockAll(GameData::AnimationInactiveTime, false));
}

// --- Extra time ---

void RoomScene::btnWatchVideoTime() {
  PlayButtonClick();
  BlockTouches(true);
  menuWatchVideoName = kTimeRequest;
  GameData::bWatchVideoStart = true;
  AskForVideo();
  StartRoutine("ErrorWatchVideoUnblock");
}

// A video that ends without its reward sends nothing; the player gets the
// offer's buttons back either way.
TimedRoutine RoomScene::ErrorWatchVideoUnblock() {
  co_await WaitForSeconds(1.0f);
  BlockTouches(false);
}

void RoomScene::btnTimeNoThanksClick() {
  PlayButtonClick();
  BlockTouches(true);
  if (menuManager) menuManager->ClosePopUpMenu(PopUpWatchVideoForTime);
  StartRoutine("TimeNoThanks");
}

TimedRoutine RoomScene::TimeNoThanks() {
  if (menuManager) menuManager->ClosePopUpMenu(PopUpWatchVideoForTime);
  // The visit is lost from here on, so the countdown is cancelled for good. Half a second later
  // PopUpLevelFailed follows the closed offer.
  object().SendMessage("StopTimer");
  co_await WaitForSeconds(0.5f);
  if (menuManager) menuManager->ShowPopUpMenu(PopUpLevelFailed);
}

// --- Video outcome ---

void RoomScene::FinishWatchingVideo() {
  Log::Info("GOTOV VIDEO");
  if (menuWatchVideoName == kHintsRequest) {
    videoBonusHints += 1;
    // The hint button is disabled as soon as the allowance is used up, while the hint just earned
    // is still shown below.
    if (videoBonusHints >= GameData::VideoHints) {
      if (btnHintsLeft) btnHintsLeft->setInteractable(false);
      SetHintButtonLook(imgHintsLeftOff);
    }
    StartRoutine("DelayPause");
    Log::Info("VIDEO");
    StopRoutine("FadeInHint");
    StopRoutine("FadeOutHint");
    bHintActivated = true;
    // HintsLeft is untouched, as the video paid for this hint; the flag only makes FadeOutHint
    // hold it longer.
    bVideoBonusHintActivated = true;
    StartRoutine("FadeInHint");
  } else if (menuWatchVideoName == kTimeRequest) {
    StartRoutine("DelayPause");
    // The bonus replaces the time left instead of adding to it. Clearing bOutOfTime lets the room
    // run again.
    GameData::TimeLeft = GameData::VideoBonusTime;
    GameData::bOutOfTime = false;
    if (menuManager) menuManager->ClosePopUpMenu(PopUpWatchVideoForTime);
  }
  menuWatchVideoName = "";
}

void RoomScene::ShowVideoNotAvailable() {
  if (menuManager) menuManager->ShowPopUpMessage("", kVideoNotAvailable);
}

void RoomScene::FinishWatchingVideoError() {
  Log::Info("ERROR " + menuWatchVideoName);
  // Nothing was asked for (an answer to an earlier request arriving late):
  // pausing here would leave the room paused with nothing to release it.
  if (menuWatchVideoName.empty()) return;
  bPause = true;
  if (menuWatchVideoName == kHintsRequest) {
    ShowVideoNotAvailable();
    // Cleared before the next test, so the hint case cannot fall into the extra-time case.
    // CloseHintError then closes the message by itself after 2.5 seconds.
    menuWatchVideoName = "";
    StartRoutine("CloseHintError");
  }
  // The request stays pending here on purpose: the message's close button reads it to know that
  // PopUpLevelFailed must follow.
  if (menuWatchVideoName == kTimeRequest) {
    if (menuManager) menuManager->ClosePopUpMenu(PopUpWatchVideoForTime);
    StartRoutine("DelayErrorMessage");
  }
}

TimedRoutine RoomScene::CloseHintError() {
  co_await WaitForSeconds(2.5f);
  StartRoutine("DelayPause");
  if (menuManager) menuManager->ClosePopUpMenu(PopUpVideoNotAvailable);
}

TimedRoutine RoomScene::DelayErrorMessage() {
  co_await WaitForSeconds(0.5f);
  ShowVideoNotAvailable();
}

void RoomScene::btnClosePopUpVideoNotAvailable() {
  // The player was faster than the automatic close; stopping it prevents a second DelayPause and a
  // second close.
  StopRoutine("CloseHintError");
  PlayButtonClick();
  StartRoutine("DelayPause");
  if (menuManager) menuManager->ClosePopUpMenu(PopUpVideoNotAvailable);
  if (menuWatchVideoName == kTimeRequest) {
    StartRoutine("TimeNoThanks");
    menuWatchVideoName = "";
  }
}

// --- Pause ---

bool RoomScene::RoomBusy() const {
  // Equal counts mean every task is done and End is running or over. They are also equal, at 0 and
  // 0, in a room without tasks.
  return Tutorial::bTutorial || bTaskAnim || GameData::CompletedTasks == GameData::TotalTasks;
}

bool RoomScene::EndPopUpOpen() const {
  for (const Ref<SceneObject>& popUp : {PopUpLevelCompleted, PopUpLevelFailed, PopUpWIN})
    if (popUp && popUp->activeSelf()) return true;
  return false;
}

void RoomScene::btnPauseClick() {
  // Pausing over an end popup (the level failed after the "not available"
  // message, with the room unpaused) would leave it orphaned on resume.
  if (bPause || RoomBusy() || EndPopUpOpen()) return;
  bPause = true;
  // btnMenuClick toggles, so it is called only while the options menu is open; otherwise it would
  // open the menu under the pause popup.
  if (bMoreOptionsMenu) btnMenuClick();
  BlockForInactiveTime();
  if (menuManager) menuManager->ShowPopUpMenu(PopUpPause);
}

void RoomScene::btnResumeGameClick() {
  PlayButtonClick();
  StartRoutine("DelayPause");
  if (menuManager) menuManager->ClosePopUpMenu(PopUpPause);
  BlockForInactiveTime();
  EscapeButtonManager* escape = EscapeButtonManager::instance.get();
  // The shared instance may be unset, so the scene is searched before giving up.
  if (!escape) escape = SceneObject::FindObjectOfType<EscapeButtonManager>();
  if (escape) escape->DisableEscape1();
}

// --- Options menu ---

void RoomScene::btnMenuClick() {
  PlayButtonClick();
  bMoreOptionsMenu = !bMoreOptionsMenu;
  if (BtnMenuBG) {
    const Vec3 scale = BtnMenuBG->object().localScale();
    // Flipping the sign of x mirrors the button on each press, from 1 to -1 and back.
    BtnMenuBG->object().setLocalScale({-scale.x, 1, 1});
  }
  if (bMoreOptionsMenu) {
    if (animMoreOptionsMenu) {
      // The opposite trigger is cleared first, so that one still waiting from a quick earlier
      // press does not undo this change.
      animMoreOptionsMenu->ResetTrigger("tHide");
      animMoreOptionsMenu->SetTrigger("tShow");
    }
    // Stopped before it is started, so reopening the menu counts from zero with a single routine
    // running.
    StopRoutine("AutoHideMoreOptionsMenu");
    StartRoutine("AutoHideMoreOptionsMenu");
  } else {
    if (animMoreOptionsMenu) {
      animMoreOptionsMenu->ResetTrigger("tShow");
      animMoreOptionsMenu->SetTrigger("tHide");
    }
    StopRoutine("AutoHideMoreOptionsMenu");
  }
}

// Counts only time the room is played, so a popup that pauses the room
// does not use up the menu's time on screen.
TimedRoutine RoomScene::AutoHideMoreOptionsMenu() {
  float waited = 0;
  while (true) {
    if (waited >= kAutoHideAfter) {
      Log::Info("HIDE MORE OPTIONS");
      if (animMoreOptionsMenu) {
        animMoreOptionsMenu->ResetTrigger("tShow");
        animMoreOptionsMenu->SetTrigger("tHide");
      }
      bMoreOptionsMenu = false;
      // Sets the unmirrored scale outright instead of flipping it, matching the closed state
      // whatever it was before.
      if (BtnMenuBG) BtnMenuBG->object().setLocalScale({1, 1, 1});
      co_return;
    }
    // Ten unpaused steps of 0.5 make up the 5 seconds. The pause is looked at once per step, so it
    // is counted to the nearest half second at best.
    if (!bPause) waited += kAutoHideStep;
    co_await WaitForSeconds(kAutoHideStep);
  }
}

// --- More apps ---

void RoomScene::btnMoreAppsClick() {
  if (RoomBusy()) return;
  bPause = true;
  PlayButtonClick();
  if (menuManager) menuManager->ShowPopUpMenu(PopUpCrossPromotion);
  // Registers the close handler for the back button, so pressing back takes the same path as the
  // popup's own button.
  EscapeButtonManager::AddEscapeButonFunction("btnCloseMoreAppsClick", "");
}

void RoomScene::btnCloseMoreAppsClick() {
  // Closed by its own button, the popup takes its back entry with it.
  EscapeButtonManager::RemoveEscapeButonFunction("btnCloseMoreAppsClick");
  StartRoutine("DelayPause");
  PlayButtonClick();
  if (menuManager) menuManager->ClosePopUpMenu(PopUpCrossPromotion);
}

// --- Sound ---

void RoomScene::ClickSound() { PlayButtonClick(); }
