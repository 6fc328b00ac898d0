#pragma once
// One room's card on the map, beside its button: it shows whether the room is
// locked, open or already tidied, and a tap on a locked card says what opens it.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/input/PointerHandlers.h"

class RoomCard : public Behaviour, public IPointerClickHandler {
 public:
  int room = 1;

  // Rooms below the highest unlocked one have been tidied to open the next.
  static bool Tidied(int room);
  static std::string LockedMessage(int room);

  // The card's lock and check badge for the progress in `GameData`.
  void ShowProgress();
  void OnPointerClick(PointerEventData& eventData) override;
};
