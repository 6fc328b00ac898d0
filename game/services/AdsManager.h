#pragma once
// The process-wide advert component.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AdsManager : public Behaviour {
 public:
  static inline Ref<AdsManager> instance;
  // The live component; searches the running scene when the static is empty.
  static AdsManager* Instance();

  bool isInterstitialShow = false;

  void Awake() override;
  void ShowInterstitial();
};
