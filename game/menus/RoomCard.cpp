#include "game/menus/RoomCard.h"

#include "game/interaction/RefusalNote.h"
#include "game/state/GameData.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

TIDY_REGISTER_COMPONENT(RoomCard, t) { t.Field("room", &RoomCard::room); }

bool RoomCard::Tidied(int room) { return room < GameData::LastLevel; }

std::string RoomCard::LockedMessage(int room) { return "Tidy room " + std::to_string(room - 1) + " to unlock"; }

void RoomCard::ShowProgress() {
  const bool locked = room > GameData::LastLevel;
  if (SceneObject* lock = object().FindChild("Lock")) lock->SetActive(locked);
  if (SceneObject* badge = object().FindChild("Tidied")) badge->SetActive(Tidied(room));
}

// An open card's tap is its button's; a locked button takes none, so the card answers it.
void RoomCard::OnPointerClick(PointerEventData&) {
  if (room > GameData::LastLevel) RefusalNote::Refuse(object(), LockedMessage(room));
}
