#pragma once
// The privacy prompt: a button that opens the privacy policy page and an
// accept button. Using either once answers it for good.
#include <string>

#include "game/menus/PromptPopUp.h"
#include "platform/core/Ref.h"

class PrivacyPolicy : public PromptPopUp {
 public:
  static inline Ref<PrivacyPolicy> instance;

  // The page's address; the "privacyAddress" setting unless the content gives one.
  std::string privacyPolicyLink;

  void Awake() override;

  void privacyPolicy();
  void AccpetBtn();
};
