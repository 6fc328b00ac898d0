#include "platform/core/MainThreadQueue.h"

#include "platform/core/Statics.h"

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& work : batch) work();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

std::size_t MainThreadQueue::Pending() {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

namespace {
// Work posted by a run that has ended must not reach the next one.
const StaticsRegistrar kQueueStatics([] { Statics::RegisterReset("MainThreadQueue", MainThreadQueue::Clear); });
}  // namespace
