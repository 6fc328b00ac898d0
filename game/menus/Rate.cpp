/*
 * Turns a star press into a stored answer, lit stars and, for a high choice, the store page.
 * RateClicked records the answer and leaves the timed part to ActivateStars, while NoThanks
 * records and closes at once. Both go through RecordAnswer, which keeps the static and the saved
 * preference equal.
 */
#include "game/menus/Rate.h"

#include "platform/content/GameSettings.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Device.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"

TIDY_REGISTER_COMPONENT(Rate, t) {
  t.Base<PromptPopUp>();
  t.Operation("RateClicked", &Rate::RateClicked);
  t.Operation("NoThanks", &Rate::NoThanks);
  t.Routine("ActivateStars", &Rate::ActivateStars);
}

namespace {
const StaticsRegistrar kRateStatics([] {
  Statics::Register("Rate.appStartedNumber", Rate::appStartedNumber);
  Statics::Register("Rate.alreadyRated", Rate::alreadyRated);
});

constexpr const char* kPopUpName = "PopUpRate";
constexpr const char* kStarsPath = "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/";
}  // namespace

void Rate::RecordAnswer() {
  alreadyRated = 1;
  Preferences::SetInt("alreadyRated", alreadyRated);
  Preferences::Save();
}

// Lights the stars from the first up to the chosen one: 3 enables Star1, Star2 and Star3. A star
// or image that is not found is skipped.
void Rate::LightStars(int number) {
  for (int n = 1; n <= number; ++n) {
    const std::string star = std::to_string(n);
    SceneObject* o = SceneObject::Find(kStarsPath + ("StarBG" + star) + "/Star" + star);
    if (Image* image = o ? o->GetComponent<Image>() : nullptr) image->setEnabled(true);
  }
}

std::string Rate::StorePage() {
  std::string site = GameSettings::Text("storeSite");
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + "/store/apps/details?id=" + GameSettings::Text("applicationIdentifier");
}

// The first choice counts; the stars it lit stay until the popup closes.
void Rate::RateClicked(int number) {
  if (rateClicked) return;
  // Saved before the routine starts, so the answer does not depend on its waits finishing.
  RecordAnswer();
  rateClicked = true;
  StartRoutine("ActivateStars", number);
}

TimedRoutine Rate::ActivateStars(int number) {
  // A number outside 1 to 5 lights nothing and leaves the popup open; only the answer is recorded.
  if (number >= 1 && number <= kStarCount) {
    LightStars(number);
    const bool toStore = number >= kStoreFromStars;
    if (toStore) Device::OpenURL(StorePage());
    co_await WaitForSeconds(kStarsShownSeconds);
    HideRateMenu(kPopUpName);
    if (toStore) co_await WaitForSeconds(kStarsShownSeconds);
  }
  co_await WaitForNextFrame();
  RecordAnswer();
}

void Rate::NoThanks() {
  RecordAnswer();
  HideRateMenu(kPopUpName);
}
