#pragma once
// The Osprey advertising SDK: rewarded videos only. Initialise it with the
// game identifier; a placement is ready while the network has videos and no
// advert is on the screen. Show results arrive on the main loop on a later
// frame.
#include <string>

#include "platform/services/OspreyShowOptions.h"

class OspreyAds {
 public:
  static void Initialize(const std::string& gameId, bool testMode);
  static bool isInitialized() { return !gameId_.empty(); }
  static bool IsReady(const std::string& placementId);
  static void Show(const std::string& placementId, OspreyShowOptions options);
  static void Reset() { gameId_.clear(); }

 private:
  static inline std::string gameId_;
};
