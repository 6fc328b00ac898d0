#pragma once
// Starts the game's flow at the splash screen, for content that runs before it.
#include "platform/core/Behaviour.h"

class IntroLoading : public Behaviour {
 public:
  void LoadSpashScreen();
};
