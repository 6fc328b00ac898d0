#pragma once
// The first-visit tutorial's shared state and scene references. The room entry
// and the game state write the statics; the tutorial's behaviour lives on the
// room controller's object.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AnimationController;
class Button;
class SceneObject;

class Tutorial : public Behaviour {
 public:
  static inline bool bTutorial = false;
  static inline int TutorialPhase = 0;
  static inline Ref<Tutorial> Instance;

  // The pointing hand; its parent object is the tutorial overlay.
  Ref<AnimationController> animPointer;
  Ref<Button> btnHints;
  Ref<SceneObject> F1Start;
  Ref<SceneObject> F1End;
  Ref<SceneObject> F2Start;
  Ref<SceneObject> F3Start;
  Ref<SceneObject> F3End;
  Ref<SceneObject> F4Start;

  // For a room entered after the tutorial was shown: the overlay goes and the
  // component stays idle.
  void DestroyTut();
};
