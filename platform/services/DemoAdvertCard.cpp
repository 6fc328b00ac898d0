#include "platform/services/DemoAdvertCard.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/DemoAdNetwork.h"
#include "platform/ui/Text.h"

TIDY_REGISTER_COMPONENT(DemoAdvertCard, t) {
  t.Field("networkLabel", &DemoAdvertCard::networkLabel);
  t.Field("countdownLabel", &DemoAdvertCard::countdownLabel);
  t.Field("learnMoreButton", &DemoAdvertCard::learnMoreButton);
  t.Field("videoSeconds", &DemoAdvertCard::videoSeconds);
  t.Operation("CloseClick", &DemoAdvertCard::CloseClick);
  t.Operation("SkipClick", &DemoAdvertCard::SkipClick);
  t.Operation("LearnMoreClick", &DemoAdvertCard::LearnMoreClick);
}

namespace {
constexpr const char* kHoldReason = "advert";
}  // namespace

void DemoAdvertCard::Begin(const std::string& networkName, Callbacks callbacks, bool skipAtOnce) {
  callbacks_ = std::move(callbacks);
  skipAtOnce_ = skipAtOnce;
  if (networkLabel) networkLabel->setText(networkName + " demo advert");
  if (learnMoreButton) learnMoreButton->SetActive(bool(callbacks_.leftApplication));
  ShowCountdown();
  HoldGame(true);
}

void DemoAdvertCard::HoldGame(bool held) {
  if (Engine::HasCurrent()) Engine::Current().Hold(kHoldReason, held);
}

// A card removed without ending (the engine shutting down) lets go of the game too.
void DemoAdvertCard::OnDestroy() { HoldGame(false); }

double DemoAdvertCard::secondsLeft() const { return std::max(0.0, videoSeconds - watched_); }

void DemoAdvertCard::Update() {
  if (ended_) return;
  // The back key closes a full-screen advert and goes no further, as a
  // phone's back key does with a native one; a video so ended is skipped.
  if (Input::TakeBackKey()) return Finish(isVideo() ? End::Skipped : End::Closed);
  if (!isVideo()) return;
  if (skipAtOnce_) return Finish(End::Skipped);
  watched_ += Time::unscaledDeltaTime();
  // Float frame times summed over seconds fall a hair short of the whole.
  if (watched_ >= videoSeconds - 1e-4) return Finish(End::Finished);
  ShowCountdown();
}

void DemoAdvertCard::ShowCountdown() {
  // Rounds up, so 4.2 seconds left shows 5. Subtracting 1e-4 keeps a remainder of 4.00001 at 4.
  if (countdownLabel && isVideo()) countdownLabel->setText(std::to_string(static_cast<int>(std::ceil(secondsLeft() - 1e-4))));
}

void DemoAdvertCard::CloseClick() { Finish(End::Closed); }

void DemoAdvertCard::SkipClick() { Finish(End::Skipped); }

void DemoAdvertCard::LearnMoreClick() {
  if (ended_ || !callbacks_.leftApplication) return;
  // The card stays open, and the callback runs even when no address is set.
  callbacks_.leftApplication();
  if (!DemoAdNetwork::advertiserAddress.empty()) Device::OpenURL(DemoAdNetwork::advertiserAddress);
}

void DemoAdvertCard::Finish(End end) {
  if (ended_) return;
  ended_ = true;
  SceneObject::Destroy(&object());
  // The game runs again before it hears how the advert ended.
  HoldGame(false);
  if (callbacks_.ended) callbacks_.ended(end);
}
