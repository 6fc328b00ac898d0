/*
 * Sets up one button per room when the map starts, then answers taps on a room or on back.
 * Choosing a room stores its number in GameData and RoomScene before the delayed load of "Room"
 * begins. Leaving takes two steps: a popup opens, and its answer either lays the back-key stack
 * afresh or loads "Home".
 */
#include "game/menus/MapScene.h"

#include <string>

#include "game/menus/EscapeButtonManager.h"
#include "game/menus/RoomCard.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/ui/Button.h"

TIDY_REGISTER_COMPONENT(MapScene, t) {
  t.Base<MenuScreen>();
  t.Field("temp", &MapScene::temp);
  t.Field("_isBack", &MapScene::_isBack);
  t.Operation("btnPlayClick", &MapScene::btnPlayClick);
  t.Operation("btnBackClick", &MapScene::btnBackClick);
  t.Operation("BackClick", &MapScene::BackClick);
  t.Operation("btnBackNo", &MapScene::btnBackNo);
  t.Operation("btnBackYes", &MapScene::btnBackYes);
}

namespace {
const StaticsRegistrar kMapSceneStatics([] { Statics::Register("MapScene.instance", MapScene::instance); });
}  // namespace

void MapScene::Awake() { instance = this; }

void MapScene::Start() {
  if (!TakeBlocker()) return;
  ShowSoundIcon();
  // The loop ends at the first missing button, so rooms numbered above a gap are left as the
  // content set them.
  for (int room = 1; room <= GameData::kRoomCount; ++room)
    if (!ShowRoomButton(room)) return;
}

// A locked room stays on the map, dimmed, with its lock showing; a tidied one shows its check.
bool MapScene::ShowRoomButton(int room) {
  SceneObject* entry = SceneObject::Find("ButtonPlayRoom" + std::to_string(room));
  Button* button = entry ? entry->GetComponent<Button>() : nullptr;
  if (!button) return false;
  // With LastLevel at 3, room 3 can be pressed and room 4 cannot.
  button->setInteractable(room <= GameData::LastLevel);
  if (RoomCard* card = entry->GetComponent<RoomCard>()) card->ShowProgress();
  return true;
}

void MapScene::btnPlayClick(int roomNo) {
  ClickSound();
  GameData::CurrentLevel = roomNo;
  RoomScene::selectedRoom = roomNo;
  StartRoutine(LoadSceneAfter(kPlayDelaySeconds, "Room"));
  BlockTouches();
}

void MapScene::btnBackClick() {
  temp = true;
  ClickSound();
  OpenPopUp(PopUpAreYouSure);
  // While this is set, DisableEscape1 lays the stack without the map's "BackClick" entry.
  _isBack = true;
}

void MapScene::BackClick() {
  ClickSound();
  OpenPopUp(PopUpAreYouSure);
}

void MapScene::btnBackNo() {
  ClickSound();
  ClosePopUp(PopUpAreYouSure);
  // The popup may have been opened by the key or by the on-screen button; DisableEscape undoes
  // both, clearing bDisableEsc and temp and pushing "BackClick" again.
  if (EscapeButtonManager* escape = EscapeButtonManager::instance.get()) escape->DisableEscape();
}

// The rooms the player has unlocked stay unlocked on the way home.
void MapScene::btnBackYes() {
  ClickSound();
  BlockTouches();
  ClosePopUp(PopUpAreYouSure);
  StartRoutine(LoadSceneAfter(kBackDelaySeconds, "Home"));
}
