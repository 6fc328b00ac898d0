#pragma once
// Worker threads (service completions) hand their results to the main loop
// here; the frame loop runs them before input, so game state is only touched
// on the main thread.
#include <functional>
#include <mutex>
#include <vector>

class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);
  // Main loop only: runs everything posted so far, in posting order.
  static void Drain();
  static void Clear();
  static std::size_t Pending();

 private:
  static inline std::mutex mutex_;
  static inline std::vector<std::function<void()>> queue_;
};
