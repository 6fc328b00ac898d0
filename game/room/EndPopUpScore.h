#pragma once
// The line of an end popup that tells how the visit went, written when the
// popup is shown: the time left on a tidied room, or how many of the room's
// tasks were done.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

class EndPopUpScore : public Behaviour {
 public:
  Ref<Text> label;
  // The time left (a room tidied) rather than the tasks done.
  bool timeLeft = false;

  static std::string TimeLeftText();
  static std::string TasksDoneText();

  void OnEnable() override;
};
