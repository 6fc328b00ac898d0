#include "game/services/AdsManager.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"

TIDY_REGISTER_COMPONENT(AdsManager, t) {
  t.Field("isInterstitialShow", &AdsManager::isInterstitialShow);
  t.Operation("ShowInterstitial", &AdsManager::ShowInterstitial);
}

namespace {
const StaticsRegistrar kAdsManagerStatics([] { Statics::Register("AdsManager.instance", AdsManager::instance); });
}  // namespace

AdsManager* AdsManager::Instance() {
  if (!instance) instance = SceneObject::FindObjectOfType<AdsManager>();
  return instance.get();
}

void AdsManager::Awake() { instance = this; }

// No advert network is wired in yet: leaving a room shows nothing.
void AdsManager::ShowInterstitial() {}
