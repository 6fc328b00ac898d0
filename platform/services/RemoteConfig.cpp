/*
 * Moves configuration values through three stages: Fetch stores the server's values as fetched,
 * ActivateFetched makes them active, and GetValue reads active values before defaults. FetchAsync
 * runs Fetch as a worker job and finishes the task from its result. All stages share one State
 * behind one mutex, which is not recursive, so nothing that locks it may be called while it is
 * held.
 */
#include "platform/services/RemoteConfig.h"

#include <deque>
#include <mutex>
#include <optional>
#include <set>

#include "platform/core/Device.h"
#include "platform/core/Statics.h"
#include "platform/services/RemoteConfigServer.h"

namespace {
struct State {
  std::mutex mutex;
  std::map<std::string, std::string> defaults;
  std::map<std::string, std::string> active;
  std::optional<std::map<std::string, std::string>> fetched;  // not yet activated
  bool fetchedOnce = false;
  RemoteConfigInfo info;  // of the last finished fetch
  int inFlight = 0;
  std::deque<DateTime> serverFetches;  // within the throttle window
};

State& S() {
  static State state;
  return state;
}

const StaticsRegistrar kRemoteConfigStatics([] { Statics::RegisterReset("RemoteConfig", RemoteConfig::Reset); });

enum class FetchEnd { Succeeded, Failed, Cancelled };

// Runs as the fetch's worker job.
FetchEnd Fetch(long long cacheExpirationSeconds) {
  State& s = S();
  const DateTime now = Device::Now();
  const RemoteConfigServer::Answer answer = RemoteConfigServer::answer;
  // Writes to info, so the mutex must be held when this is called.
  auto fail = [&](FetchFailureReason reason) {
    s.info.lastFetchStatus = LastFetchStatus::Failure;
    s.info.lastFetchFailureReason = reason;
    return FetchEnd::Failed;
  };
  {
    std::lock_guard lock(s.mutex);
    if (cacheExpirationSeconds < 0) return fail(FetchFailureReason::Invalid);
    // With an expiration of 600 and a fetch at second 0, a call at 599 ends here and one at 600
    // goes on. Zero never ends here unless the clock has gone back.
    if (s.fetchedOnce && now < s.info.fetchTime.PlusSeconds(cacheExpirationSeconds)) {
      s.info.lastFetchStatus = LastFetchStatus::Success;
      return FetchEnd::Succeeded;
    }
    // Leaves before the window is touched, so a cancelled fetch takes no place in it and info
    // stays as it was.
    if (answer == RemoteConfigServer::Answer::Cancel) return FetchEnd::Cancelled;
    // Fetches at seconds 0, 600, 1200, 1800 and 2400 fill the window. One at 3000 is refused with
    // an end time of 3600; at 3600 the first entry is dropped here and a fetch can pass.
    while (!s.serverFetches.empty() && s.serverFetches.front().PlusSeconds(RemoteConfig::kThrottleWindowSeconds) <= now)
      s.serverFetches.pop_front();
    if (answer == RemoteConfigServer::Answer::Throttled ||
        static_cast<int>(s.serverFetches.size()) >= RemoteConfig::kFetchesPerWindow) {
      // When the server itself throttles, the list may be empty, so the window is counted from now
      // instead of from the oldest entry.
      const DateTime windowStart = answer == RemoteConfigServer::Answer::Throttled ? now : s.serverFetches.front();
      s.info.throttledEndTime = windowStart.PlusSeconds(RemoteConfig::kThrottleWindowSeconds);
      return fail(FetchFailureReason::Throttled);
    }
    // Counted before the values are read, so a fetch that then fails with Error still uses up a
    // place.
    s.serverFetches.push_back(now);
  }
  // Read without the lock, so that readers such as GetValue do not wait for the file.
  auto values = answer == RemoteConfigServer::Answer::Fail ? std::nullopt : RemoteConfigServer::Read();
  std::lock_guard lock(s.mutex);
  if (!values) return fail(FetchFailureReason::Error);
  s.fetched = std::move(values);
  s.fetchedOnce = true;
  s.info.fetchTime = now;
  s.info.lastFetchStatus = LastFetchStatus::Success;
  return FetchEnd::Succeeded;
}
}  // namespace

void RemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
  std::lock_guard lock(S().mutex);
  S().defaults = defaults;
}

std::vector<std::string> RemoteConfig::Keys() {
  std::lock_guard lock(S().mutex);
  std::set<std::string> keys;
  for (const auto& [key, value] : S().active) keys.insert(key);
  for (const auto& [key, value] : S().defaults) keys.insert(key);
  return {keys.begin(), keys.end()};
}

ServiceTask<> RemoteConfig::FetchAsync() { return FetchAsync(kDefaultCacheExpirationSeconds); }

ServiceTask<> RemoteConfig::FetchAsync(long long cacheExpirationSeconds) {
  {
    std::lock_guard lock(S().mutex);
    // Counted before the job is queued, so Info reports Pending as soon as FetchAsync returns.
    ++S().inFlight;
  }
  ServiceTask<> task;
  ServiceWorker::Run([task, cacheExpirationSeconds]() mutable {
    const FetchEnd end = Fetch(cacheExpirationSeconds);
    {
      std::lock_guard lock(S().mutex);
      // Lowered, and the lock released, before the task finishes: continuations run inside
      // Complete, Fault or Cancel and may call Info or ActivateFetched, which take the same mutex.
      --S().inFlight;
    }
    if (end == FetchEnd::Succeeded) task.Complete();
    else if (end == FetchEnd::Failed) task.Fault();
    else task.Cancel();
  });
  return task;
}

RemoteConfigInfo RemoteConfig::Info() {
  std::lock_guard lock(S().mutex);
  RemoteConfigInfo info = S().info;
  if (S().inFlight > 0) info.lastFetchStatus = LastFetchStatus::Pending;
  return info;
}

bool RemoteConfig::ActivateFetched() {
  std::lock_guard lock(S().mutex);
  if (!S().fetched) return false;
  // Replaces the whole map, so a key the server no longer sends falls back to its default.
  S().active = std::move(*S().fetched);
  S().fetched.reset();
  return true;
}

RemoteConfigValue RemoteConfig::GetValue(const std::string& key) {
  std::lock_guard lock(S().mutex);
  if (auto it = S().active.find(key); it != S().active.end()) return {it->second, RemoteConfigValue::Source::Remote};
  if (auto it = S().defaults.find(key); it != S().defaults.end()) return {it->second, RemoteConfigValue::Source::Default};
  return {};
}

void RemoteConfig::Reset() {
  std::lock_guard lock(S().mutex);
  S().defaults.clear();
  S().active.clear();
  S().fetched.reset();
  S().fetchedOnce = false;
  S().info = {};
  S().inFlight = 0;
  S().serverFetches.clear();
}
