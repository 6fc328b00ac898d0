#pragma once
// The rate prompt. Its statics carry the start count and whether the player
// has already rated or declined.
#include "platform/core/Behaviour.h"

class Rate : public Behaviour {
 public:
  static inline int appStartedNumber = 0;
  static inline int alreadyRated = 0;
};
