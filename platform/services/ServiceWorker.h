#pragma once
// Where the services' asynchronous work runs: a job starts at the beginning
// of a later frame, never inside the call that asked for it. Every backend
// uses this deferred worker, so headless runs stay deterministic (a job asked
// for in frame N runs in frame N+1).
//
// Completion code is written as if it ran on another thread: it only logs,
// calls into the services and sets atomic flags, and hands anything that
// touches game state to the main loop through MainThreadQueue.
#include <functional>

class ServiceWorker {
 public:
  static void Run(std::function<void()> job);
};
