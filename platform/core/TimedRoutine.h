#pragma once
// Timed routines: C++20 coroutines started on a behaviour. A routine runs
// synchronously up to its first wait inside the call that starts it, then
// resumes on later frames as its waits allow.
//
//   TimedRoutine Door::Open() {
//     for (int i = 0; i < 10; ++i) { Step(); co_await WaitForSeconds(0.02f); }
//   }
#include <cstdint>

#include "platform/core/Coroutine.h"

enum class WaitKind { None, Seconds, EndOfFrame, NextFrame };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;  // game time, for Seconds
};

// promise_type::chainedFrom when the step running did not follow a seconds wait.
inline constexpr double kNotChained = -1;

class TimedRoutine {
 public:
  struct promise_type {
    RoutineWait wait;
    // While the routine runs the step after a seconds wait: the game time that
    // wait was due. A seconds wait made in that step counts from it rather
    // than from the frame that resumed it, so that a chain of waits keeps its
    // pace at any frame rate (20 waits of 0.05 s take one second, as repeating
    // calls do) instead of losing part of a frame at every link.
    double chainedFrom = kNotChained;
    TimedRoutine get_return_object() { return TimedRoutine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  TimedRoutine() = default;
  explicit TimedRoutine(Handle handle) : handle_(handle) {}
  TimedRoutine(TimedRoutine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  TimedRoutine& operator=(TimedRoutine&& other) noexcept;
  TimedRoutine(const TimedRoutine&) = delete;
  TimedRoutine& operator=(const TimedRoutine&) = delete;
  ~TimedRoutine();

  // The scheduler takes ownership of the coroutine frame.
  Handle Release();
  bool valid() const { return bool(handle_); }

 private:
  Handle handle_;
};

// Waits `seconds` of game time; 0 (or less) waits for the next frame. Resumes
// on the first frame at which that much game time has passed, counted from
// when the routine's previous wait was due if it resumed from one just now.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedRoutine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes after the frame has been drawn, in the same frame.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedRoutine::Handle h) const noexcept { h.promise().wait = {WaitKind::EndOfFrame, 0}; }
  void await_resume() const noexcept {}
};

// Resumes in the next frame, with the other due routines.
struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedRoutine::Handle h) const noexcept { h.promise().wait = {WaitKind::NextFrame, 0}; }
  void await_resume() const noexcept {}
};

// Identifies one started routine, to stop it by reference.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};
