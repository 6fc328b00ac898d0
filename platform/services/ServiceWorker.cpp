#include "platform/services/ServiceWorker.h"

#include "platform/core/MainThreadQueue.h"

// The queue is drained at the start of each frame and a job posted while it
// drains waits for the next one, so a job never runs in its caller's frame.
void ServiceWorker::Run(std::function<void()> job) { MainThreadQueue::Post(std::move(job)); }
