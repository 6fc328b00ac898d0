#pragma once
// How an Osprey placement is shown: the callback that receives its result.
#include <functional>

enum class OspreyShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct OspreyShowOptions {
  std::function<void(OspreyShowResult)> resultCallback;
};
