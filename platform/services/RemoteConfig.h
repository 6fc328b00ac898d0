#pragma once
// The remote configuration service: defaults, values fetched from the
// RemoteConfigServer, activation, and reading by key.
//
// Fetch rules:
// - a fetch finishes on a later frame; it faults on failure (the reason is
//   in Info()) and is cancelled when the server says so;
// - cache: while the last successful fetch is younger than the cache
//   expiration, a fetch succeeds at once without reaching the server (and
//   brings nothing new to activate);
// - throttling: at most kFetchesPerWindow fetches reach the server in any
//   kThrottleWindowSeconds; beyond that a fetch fails as throttled until the
//   oldest of them leaves the window;
// - a negative cache expiration is an invalid request.
// Activated values live as long as the process.
#include <map>
#include <string>
#include <vector>

#include "platform/services/RemoteConfigInfo.h"
#include "platform/services/RemoteConfigValue.h"
#include "platform/services/ServiceTask.h"

class RemoteConfig {
 public:
  static constexpr long long kDefaultCacheExpirationSeconds = 12 * 3600;
  static constexpr int kFetchesPerWindow = 5;
  static constexpr long long kThrottleWindowSeconds = 3600;

  static void SetDefaults(const std::map<std::string, std::string>& defaults);
  // The keys of the active values and the defaults, sorted.
  static std::vector<std::string> Keys();
  static ServiceTask<> FetchAsync();
  static ServiceTask<> FetchAsync(long long cacheExpirationSeconds);
  static RemoteConfigInfo Info();
  // Makes the last fetched values the active ones; false when nothing new was fetched.
  static bool ActivateFetched();
  // The active value, else the default, else an empty value.
  static RemoteConfigValue GetValue(const std::string& key);

  static void Reset();
};
