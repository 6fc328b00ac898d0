#pragma once
// The first-visit tutorial's shared state. The room entry and the game state
// write these; the tutorial's behaviour lives on the room controller's object.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Tutorial : public Behaviour {
 public:
  static inline bool bTutorial = false;
  static inline int TutorialPhase = 0;
  static inline Ref<Tutorial> Instance;
};
