#pragma once
// The process-wide remote configuration component: once the analytics
// service is ready it fetches the remote values, activates them and writes
// the one remote switch, "is_interstitial_show", into AdsManager's
// isInterstitialShow (on the main loop, after the end of a frame).
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/RemoteConfigValue.h"
#include "platform/services/ServiceTask.h"

class BeaconRemoteConfig : public Behaviour {
 public:
  static inline Ref<BeaconRemoteConfig> Ins;

  void Awake() override;
  void SetDefaultData();
  RemoteConfigValue GetValue(const std::string& _key) const;
  TimedRoutine SetConfigData();

 private:
  void DisplayAllKeys();
  void FetchDataAsync();
  void FetchDataComplete(const ServiceTask<>& fetch);
};
