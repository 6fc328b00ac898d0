#pragma once
// Work the game needs done once the engine and the store are up and before
// the first scene loads (restoring saved progress). Registered from static
// initialisers; every backend runs them at boot, in registration order.
#include <functional>
#include <string>

class StartupHooks {
 public:
  static void Add(std::string name, std::function<void()> hook);
  static void RunAll();
};
