#pragma once
// The process-wide analytics component: checks the analytics service's
// dependencies at start-up, switches collection on, announces readiness
// (OnBeaconInitialized) and sends the game's events under its own names.
// Events asked for before readiness, or after a failed check, are dropped;
// only their debug lines are written.
#include <atomic>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/MulticastCallback.h"

class BeaconManager : public Behaviour {
 public:
  static inline Ref<BeaconManager> Ins;
  // Invoked once, where the dependency check completes.
  static inline MulticastCallback<> OnBeaconInitialized;

  // Written once by the check's completion, read by the event operations.
  std::atomic<bool> IsInitialized{false};

  void Awake() override;
  void Start() override;
  void Initialize();

  void BeaconLogEvent(const std::string& _eventName);
  void BeaconLogEvent_Tutorial_Start();
  void BeaconLogEvent_Tutorial_Complete();
  void BeaconLogEvent_Level_Start(int _arenaId, int _levelId);
  void BeaconLogEvent_Level_End(int _arenaId, int _levelId, int _starsCollected);
  void BeaconLogEvent_Level_End(int _arenaId, int _levelId);
  void BeaconLogEvent_Upgrade_Level(int _arenaId, int _levelId);
  void BeaconLogEvent_Rewarded_Video_Play(const std::string& _location);
  void BeaconLogEvent_EventEarnVirtualCurrency(const std::string& _type, int _value);
  void BeaconLogEvent_EventSpendVirtualCurrency(const std::string& _type, int _value);
};
