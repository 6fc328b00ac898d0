/*
 * Keeps the game identifier, whose presence means initialised, and shows videos through the demo
 * network. Show checks IsReady first, then opens the card, and each way out ends in Report, which
 * posts the result to the main thread queue. No load step exists: readiness is worked out afresh
 * at every call.
 */
#include "platform/services/OspreyAds.h"

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Statics.h"
#include "platform/services/DemoAdNetwork.h"

namespace {
const StaticsRegistrar kOspreyAdsStatics([] { Statics::RegisterReset("OspreyAds", OspreyAds::Reset); });

void Report(const OspreyShowOptions& options, OspreyShowResult result) {
  // Calling an empty std::function would throw, so options without a callback post nothing.
  if (options.resultCallback) MainThreadQueue::Post([callback = options.resultCallback, result] { callback(result); });
}
}  // namespace

void OspreyAds::Initialize(const std::string& gameId, bool testMode) {
  if (gameId.empty()) {
    Log::Warning("Osprey: no game identifier; no videos will be ready");
    return;
  }
  gameId_ = gameId;
  Log::Info("Osprey: initialised for game " + gameId + (testMode ? " in test mode" : ""));
}

bool OspreyAds::IsReady(const std::string& placementId) {
  return isInitialized() && !placementId.empty() && DemoAdNetwork::ospreyFill() == DemoAdNetwork::Fill::Ready &&
         !DemoAdNetwork::card();
}

void OspreyAds::Show(const std::string& placementId, OspreyShowOptions options) {
  if (!IsReady(placementId) || DemoAdNetwork::outcome() == DemoAdNetwork::Outcome::Fail)
    return Report(options, OspreyShowResult::Failed);
  DemoAdvertCard::Callbacks callbacks;
  // The options are captured by copy, because the card ends after Show has returned.
  callbacks.ended = [options](DemoAdvertCard::End end) {
    // Any end other than Finished counts as Skipped, Closed included.
    Report(options, end == DemoAdvertCard::End::Finished ? OspreyShowResult::Finished : OspreyShowResult::Skipped);
  };
  if (!DemoAdNetwork::OpenVideo("Osprey", std::move(callbacks))) Report(options, OspreyShowResult::Failed);
}
