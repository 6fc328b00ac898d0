/*
 * Runs coroutines in steps, each step going from one wait to the next. Start runs a routine at
 * once up to its first wait; after that ResumeDue and ResumeEndOfFrame pick it up according to the
 * wait kind left in its promise. Finished or stopped entries are only marked, and Compact removes
 * them when no pass is active. Time must be advanced before ResumeDue, which compares against its
 * clock and frame count.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace {
// Accumulated frame times carry rounding; a wait of 0.5 s at 60 frames a second
// must still resume on frame 30.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Behaviour& owner, std::string name, TimedRoutine routine) {
  if (!routine.valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->owner = &owner;
  entry->name = std::move(name);
  entry->id = nextId_++;
  entry->handle = routine.Release();
  // The entry is allocated on its own, so this reference holds even if the first step starts more
  // routines and the vector grows.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  RoutineHandle handle{e.id};
  // Counts as a pass, so a Stop made inside the routine's first step cannot erase the entry in
  // use.
  ++passDepth_;
  Resume(e, false);
  --passDepth_;
  return handle;
}

void RoutineScheduler::Resume(Entry& e, bool atEndOfFrame) {
  e.running = true;
  auto& promise = e.handle.promise();
  // The due time of the wait just over is passed on before the wait is cleared. It is the planned
  // time, not the slightly later frame time.
  promise.chainedFrom = promise.wait.kind == WaitKind::Seconds ? promise.wait.until : kNotChained;
  promise.wait = {};
  e.handle.resume();
  e.running = false;
  // A routine stopped during its own step is destroyed only here, once it has suspended, because a
  // coroutine frame must not be destroyed while it is executing.
  if (e.stopped || e.handle.done()) {
    Finish(e);
    return;
  }
  e.suspendFrame = Time::frameCount();
  e.suspendedAtEndOfFrame = atEndOfFrame;
}

// Frees the coroutine but leaves the entry in the list, since a pass may be walking it by index.
void RoutineScheduler::Finish(Entry& e) {
  if (e.handle) e.handle.destroy();
  e.handle = {};
  e.stopped = true;
  anyStopped_ = true;
}

void RoutineScheduler::Stop(const Behaviour& owner, const std::string& name) {
  for (auto& e : entries_)
    if (!e->stopped && e->owner == &owner && e->name == name) {
      if (e->running)
        e->stopped = true;  // it ends at its next wait
      else
        Finish(*e);
    }
  Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (!e->stopped && e->id == handle.id) {
      if (e->running)
        e->stopped = true;
      else
        Finish(*e);
    }
  Compact();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  for (auto& e : entries_)
    if (!e->stopped && e->owner == &owner) {
      if (e->running)
        e->stopped = true;
      else
        Finish(*e);
    }
  Compact();
}

bool RoutineScheduler::IsRunning(const Behaviour& owner, const std::string& name) const {
  for (const auto& e : entries_)
    if (!e->stopped && e->owner == &owner && e->name == name) return true;
  return false;
}

std::size_t RoutineScheduler::Count() const {
  std::size_t n = 0;
  for (const auto& e : entries_)
    if (!e->stopped) ++n;
  return n;
}

void RoutineScheduler::ResumeDue() {
  const double now = Time::timeAsDouble();
  const std::int64_t frame = Time::frameCount();
  ++passDepth_;
  const std::size_t count = entries_.size();  // routines started during the pass wait for the next one
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    // A routine that suspended in frame 10 is not looked at before frame 11, even if its wait has
    // already run out.
    if (e.stopped || e.suspendFrame >= frame) continue;
    const RoutineWait& wait = e.handle.promise().wait;
    // A routine that suspended without setting a wait is treated like one waiting for the next
    // frame.
    bool due = wait.kind == WaitKind::NextFrame || wait.kind == WaitKind::None ||
               (wait.kind == WaitKind::Seconds && now + kTimeSlack >= wait.until);
    if (due) Resume(e, false);
  }
  --passDepth_;
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  const std::int64_t frame = Time::frameCount();
  ++passDepth_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.handle.promise().wait.kind != WaitKind::EndOfFrame) continue;
    if (e.suspendedAtEndOfFrame && e.suspendFrame == frame) continue;  // asked again: next frame
    Resume(e, true);
  }
  --passDepth_;
  Compact();
}

void RoutineScheduler::Compact() {
  if (!anyStopped_ || passDepth_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
  anyStopped_ = false;
}

void RoutineScheduler::Clear() {
  // Finish empties the handle, so frames already destroyed are skipped here.
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
  entries_.clear();
  anyStopped_ = false;
}
