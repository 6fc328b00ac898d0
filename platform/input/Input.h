#pragma once
// The pointer and key input of the program. Backends (and tests and the input
// driver) queue raw events at any time; the event system takes them once per
// frame, in the frame's input step, and the "this frame" queries below then
// describe that frame until the next one.
//
// With multi-touch off (Device::multiTouchEnabled) only the first finger that
// goes down is followed; other fingers are dropped until it is lifted. The
// primary pointer is the followed finger (with multi-touch on, the one that
// went down while no other was held).
#include <utility>
#include <vector>

#include "platform/core/Vec.h"

enum class InputKey { Back };

class Input {
 public:
  struct PointerEvent {
    // Cancel ends a press without a release: no tap comes of it.
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    Vec2 position;  // device pixels, y up
    int pointerId = 0;
  };

  // --- Queueing (backends, the input driver, tests) ---
  static void PushPointerDown(Vec2 screenPx, int pointerId = 0);
  static void PushPointerMove(Vec2 screenPx, int pointerId = 0);
  static void PushPointerUp(Vec2 screenPx, int pointerId = 0);
  static void PushPointerCancel(int pointerId = 0);
  static void PushKeyDown(InputKey key);

  // --- This frame ---
  static bool primaryPointerDown() { return primaryDown_; }      // went down this frame
  static bool primaryPointerHeld() { return primaryHeld_; }      // is down after this frame's events
  static bool primaryPointerReleased() { return primaryReleased_; }  // was released this frame
  static Vec2 primaryPointerPosition() { return primaryPosition_; }
  static bool backKeyDown() { return backKeyDown_; }             // went down this frame
  // The back key for whoever answers it first this frame (what covers the
  // game, as a native advert takes the key before the game sees it).
  static bool TakeBackKey() { return std::exchange(backKeyDown_, false); }

  // --- The event system ---
  // Starts a new frame of the queries from the queued events and returns the
  // pointer events that are followed, in the order they came.
  static std::vector<PointerEvent> BeginFrame();

  static void Reset();

 private:
  static void NotePrimary(const PointerEvent& event);

  static inline std::vector<PointerEvent> queuedPointers_;
  static inline bool backKeyQueued_ = false;
  struct HeldPointer {
    int id;
    Vec2 position;
  };
  static HeldPointer* FindHeld(int pointerId);
  static inline std::vector<HeldPointer> held_;  // followed pointers that are down, oldest first
  static inline int primaryId_ = -1;     // -1 while no pointer is held
  static inline bool primaryDown_ = false;
  static inline bool primaryHeld_ = false;
  static inline bool primaryReleased_ = false;
  static inline Vec2 primaryPosition_;
  static inline bool backKeyDown_ = false;
};
