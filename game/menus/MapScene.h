#pragma once
// The room map's controller, on the main camera's object.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class MapScene : public Behaviour {
 public:
  static inline Ref<MapScene> instance;

  // The on-screen back button opened the confirmation: the back key waits for "No".
  bool temp = false;
  bool _isBack = false;

  void Awake() override;
};
