#pragma once
// What must hold in the running game whatever the player does, checked after
// every gesture; and a watch, fed every frame, for a game left with every
// touch blocked while nothing is under way that could lift the block.
//
// "Blocked": no press at any probe point (a grid over the screen and the
// points of everything that takes touches) reaches anything that takes it:
// the top-most hit is an input blocker, or nothing up from it has a handler.
// "Nothing under way": no timed routine, no pending one-off call, no
// animation playing a state that ends, no worker completion queued, no scene
// load requested and no advert card up. The countdown's repeating tick does
// not count: it never ends by itself, and a player cannot be asked to wait
// out the whole room.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Vec.h"

class Engine;

class GameInvariants {
 public:
  static constexpr double kStuckSeconds = 10;

  // The first broken rule, or nothing.
  std::optional<std::string> Check();
  // Call once per frame, after the frame.
  void WatchFrame(Engine& engine);
  // The engine is about to go (a relaunch): its frames no longer count.
  void Forget();

  static bool SomethingUnderWay(Engine& engine);
  // What needs no walk through the scene: routines, worker results, a scene
  // load, an advert card.
  static bool SchedulersBusy(Engine& engine);
  // No touch anywhere on the screen reaches a handler.
  static bool InputBlocked();

 private:
  std::optional<double> stuckSince_;
  std::optional<std::string> stuck_;
  long frame_ = 0;
};
