#pragma once
// The room's countdown, on the room controller's object.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

class GameTimer : public Behaviour {
 public:
  Ref<Text> txtTimeLeft;
};
