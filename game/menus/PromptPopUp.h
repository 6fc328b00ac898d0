#pragma once
// A question the home screen asks once, sitting in its popup next to an
// animation controller of its own. The rate and privacy prompts build on it.
#include <string>

#include "platform/core/Behaviour.h"

class PromptPopUp : public Behaviour {
 public:
  // Closes the active popup of that name through the screen's popup manager.
  void HideRateMenu(std::string popUpName);
  void ShowRateMenu();

 protected:
  PromptPopUp() = default;
};
