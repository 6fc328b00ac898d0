/*
 * Stores the player's answer from either button, then opens the page or closes the popup through
 * the base class. Awake publishes the instance and settles the address, so it has to run before
 * privacyPolicy uses that address.
 */
#include "game/menus/PrivacyPolicy.h"

#include "game/state/CPlayerPrefs.h"
#include "game/state/Constants.h"
#include "platform/content/GameSettings.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Device.h"
#include "platform/core/Statics.h"

TIDY_REGISTER_COMPONENT(PrivacyPolicy, t) {
  t.Base<PromptPopUp>();
  t.Field("privacyPolicyLink", &PrivacyPolicy::privacyPolicyLink);
  t.Operation("privacyPolicy", &PrivacyPolicy::privacyPolicy);
  t.Operation("AccpetBtn", &PrivacyPolicy::AccpetBtn);
}

namespace {
const StaticsRegistrar kPrivacyPolicyStatics([] {
  Statics::Register("PrivacyPolicy.instance", PrivacyPolicy::instance);
});
}  // namespace

void PrivacyPolicy::Awake() {
  instance = this;
  if (privacyPolicyLink.empty()) privacyPolicyLink = GameSettings::Text("privacyAddress");
}

// The prompt stays open, so the player can still accept after reading.
void PrivacyPolicy::privacyPolicy() {
  CPlayerPrefs::SetBool(Constants::isPrivacyPolicyClicked, true);
  Device::OpenURL(privacyPolicyLink);
}

void PrivacyPolicy::AccpetBtn() {
  CPlayerPrefs::SetBool(Constants::isPrivacyPolicyClicked, true);
  // The flag is set first, so the answer stands even when no manager or popup is found to close.
  HideRateMenu("PopUpPrivacyPolicy");
}
