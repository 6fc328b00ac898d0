#pragma once
// What both Kestrel formats share: a load is refused (failing on a later
// frame) or asks the network for a fill, and settles when the network answers,
// unless the advert is gone by then. Load events arrive on the main loop.
#include <memory>
#include <string>

#include "platform/services/MulticastCallback.h"

class KestrelLoadableAd {
 public:
  MulticastCallback<> OnAdLoaded;
  MulticastCallback<const std::string&> OnAdFailedToLoad;

  bool IsLoaded() const { return loaded_; }

 protected:
  ~KestrelLoadableAd() = default;
  // `self` is this advert, held by the refusal event while it is delivered.
  void StartLoad(const std::shared_ptr<KestrelLoadableAd>& self, const std::string& unitId);

  bool loading_ = false;
  bool loaded_ = false;

 private:
  void Settle(bool filled);
};
