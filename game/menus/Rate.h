#pragma once
// The rate prompt: five star buttons and a decline. Four or five stars open
// the game's page in the app store; any choice, and the decline, end the
// prompt for good. Its statics carry the start count as the popup manager
// last read it and whether the player has already rated or declined.
#include <string>

#include "game/menus/PromptPopUp.h"

class Rate : public PromptPopUp {
 public:
  static inline int appStartedNumber = 0;
  static inline int alreadyRated = 0;

  static constexpr int kStarCount = 5;
  static constexpr int kStoreFromStars = 4;
  static constexpr float kStarsShownSeconds = 0.5f;

  void RateClicked(int number);
  void NoThanks();
  TimedRoutine ActivateStars(int number);

  // The store's details page of this game.
  static std::string StorePage();

 private:
  static void RecordAnswer();
  static void LightStars(int number);

  bool rateClicked = false;
};
