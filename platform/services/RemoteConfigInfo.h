#pragma once
// What the remote configuration service knows about its fetches.
#include "platform/core/DateTime.h"

// Pending: a fetch is under way, or none has finished yet.
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct RemoteConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  // Meaningful when the last fetch failed.
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Error;
  // Fetches that would reach the server are refused until then.
  DateTime throttledEndTime{1970, 1, 1, 0, 0, 0};
  // The last fetch that reached the server and got its values.
  DateTime fetchTime{1970, 1, 1, 0, 0, 0};
};
