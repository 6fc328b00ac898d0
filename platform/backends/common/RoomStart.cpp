#include "platform/backends/common/RoomStart.h"

#include "platform/core/Log.h"
#include "platform/core/Statics.h"

std::string RoomStart::SceneFor(const std::string& origin, const std::string& room) {
  // The room's static takes only the game's room numbers.
  if (auto error = Statics::Write("RoomScene.selectedRoom", room)) {
    Log::Error(origin + " is refused (" + *error + "); opening the map");
    return "Map";
  }
  return "Room";
}
