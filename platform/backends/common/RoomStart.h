#pragma once
// A room asked for from outside the game, for development: the page's
// ?room=N and the desktop's --room N. Only a room that exists is entered; any
// other number would open an empty room with its clock running, so it is
// refused with one error line and the map opens instead.
#include <string>

class RoomStart {
 public:
  // "Room" with `room` chosen, or "Map" when it names no room. `origin` is how
  // the request was written, for the error line ("?room=9").
  static std::string SceneFor(const std::string& origin, const std::string& room);
};
