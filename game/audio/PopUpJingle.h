#pragma once
// Plays the level-cleared or level-failed tune of the sound manager when the
// popup it sits in is shown; no code path of the room plays them. Like every
// effect it is heard only while the sound switch is on.
#include "platform/core/Behaviour.h"

class PopUpJingle : public Behaviour {
 public:
  // The level-cleared tune (true) or the level-failed one (false).
  bool cleared = true;

  void OnEnable() override;
};
