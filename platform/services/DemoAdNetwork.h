#pragma once
// The demo advertising network behind both advertising SDKs: whether each
// network has adverts (its fill), how a rewarded video ends when nobody
// touches it (the outcome), the reward, and the full-screen cards.
//
// Settings ("demoAdverts" in settings.json), all optional:
//   { "kestrel": "ready" | "loading" | "none",   loads succeed, wait, or fail with "No fill"
//     "osprey": "ready" | "none",
//     "outcome": "finish" | "skip" | "fail",      a video plays to its end, is skipped at once, or fails to show
//     "rewardType": "coins", "rewardAmount": 1,   what a finished Kestrel video rewards
//     "advertiserAddress": "https://..." }         where "Learn more" leads
// Tests and the simulator (`ads kestrel=... osprey=... outcome=...`) change them while the game runs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/services/DemoAdvertCard.h"

class DemoAdNetwork {
 public:
  static constexpr const char* kSettingsKey = "demoAdverts";
  static constexpr const char* kInterstitialTemplate = "Prefabs/Ads/Interstitial";
  static constexpr const char* kVideoTemplate = "Prefabs/Ads/RewardedVideo";

  enum class Fill { Ready, Loading, None };
  enum class Outcome { Finish, Skip, Fail };

  static inline std::string rewardType = "coins";
  static inline double rewardAmount = 1;
  static inline std::string advertiserAddress;

  static Fill kestrelFill() { return kestrelFill_; }
  // Loads held while Kestrel was loading settle now if it has stopped loading.
  static void SetKestrelFill(Fill fill);
  static Fill ospreyFill() { return ospreyFill_; }
  // Osprey has no loads: "loading" reads as "none".
  static void SetOspreyFill(Fill fill);
  static Outcome outcome() { return outcome_; }
  static void SetOutcome(Outcome outcome) { outcome_ = outcome; }

  // A Kestrel load: `settle(filled)` runs on the main loop on a later frame,
  // or waits while Kestrel is loading.
  static void RequestKestrelFill(std::function<void(bool filled)> settle);

  // The card on top of everything, surviving scene loads; nullptr (with an
  // error line from the content) when it cannot be made, or while another is up.
  static DemoAdvertCard* OpenInterstitial(const std::string& networkName, DemoAdvertCard::Callbacks callbacks);
  static DemoAdvertCard* OpenVideo(const std::string& networkName, DemoAdvertCard::Callbacks callbacks);
  // The card on the screen, until it ends.
  static DemoAdvertCard* card() { return card_ && !card_->hasEnded() ? card_.get() : nullptr; }

  static const char* FillName(Fill fill);
  static std::optional<Fill> FillNamed(const std::string& name);
  static const char* OutcomeName(Outcome outcome);
  static std::optional<Outcome> OutcomeNamed(const std::string& name);
  static void ApplySettings();
  static void Reset();

 private:
  static DemoAdvertCard* Open(const char* templatePath, const std::string& networkName,
                              DemoAdvertCard::Callbacks callbacks, bool skipAtOnce);

  static inline Fill kestrelFill_ = Fill::Ready;
  static inline Fill ospreyFill_ = Fill::Ready;
  static inline Outcome outcome_ = Outcome::Finish;
  static inline std::vector<std::function<void(bool)>> heldLoads_;
  static inline Ref<DemoAdvertCard> card_;
};
