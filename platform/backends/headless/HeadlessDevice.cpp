/*
 * Tells the time as a start date plus the whole seconds of real time past a mark; SetNow moves
 * both together.
 */
#include "platform/backends/headless/HeadlessDevice.h"

#include "platform/core/Time.h"

HeadlessDevice::~HeadlessDevice() { Device::SetBackend(nullptr); }

DateTime HeadlessDevice::Now() {
  return start_.PlusSeconds(static_cast<long long>(Time::realtimeSinceStartup() - startRealTime_));
}

void HeadlessDevice::SetNow(DateTime now) {
  start_ = now;
  startRealTime_ = Time::realtimeSinceStartup();
}
