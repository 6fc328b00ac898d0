#pragma once
// The home screen's controller, on the main camera's object.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class SceneObject;

class HomeScene : public Behaviour {
 public:
  static inline Ref<HomeScene> instance;

  Ref<SceneObject> privacyPolicy;
  // The back key is ignored while help is open.
  bool _isHelp = false;

  void Awake() override;
};
