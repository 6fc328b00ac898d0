/*
 * Manages ownership of coroutine frames and computes when a seconds wait falls due.
 */
#include "platform/core/TimedRoutine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

void TimedRoutine::promise_type::unhandled_exception() {
  Log::Error("A timed routine ended with an exception");
}

TimedRoutine& TimedRoutine::operator=(TimedRoutine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

TimedRoutine::~TimedRoutine() {
  if (handle_) handle_.destroy();
}

TimedRoutine::Handle TimedRoutine::Release() {
  Handle h = handle_;
  // Cleared so the destructor does not destroy a frame the caller now owns.
  handle_ = {};
  return h;
}

void WaitForSeconds::await_suspend(TimedRoutine::Handle h) const noexcept {
  auto& promise = h.promise();
  const double now = Time::timeAsDouble();
  // A wait due at 1.00 but resumed at 1.02 makes a following 0.05 wait end at 1.05, not 1.07.
  const double from = promise.chainedFrom == kNotChained ? now : std::min(promise.chainedFrom, now);
  // Used up here, so one due time serves one wait.
  promise.chainedFrom = kNotChained;
  if (seconds <= 0)
    promise.wait = {WaitKind::NextFrame, 0};
  else
    promise.wait = {WaitKind::Seconds, from + seconds};
}
