/*
 * Queues raw pointer and key input and turns it, once per frame, into a filtered event list and
 * the state behind the per-frame queries. The push methods only store; BeginFrame empties the
 * queue, tracks the pointers that are down in held_ and shows each event it lets through to
 * NotePrimary. All state is static, so a new field needs its start value restored in Reset too.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Device.h"
#include "platform/core/Statics.h"

namespace {
const StaticsRegistrar kInputStatics([] { Statics::RegisterReset("Input", Input::Reset); });
}  // namespace

void Input::PushPointerDown(Vec2 screenPx, int pointerId) {
  queuedPointers_.push_back({PointerEvent::Kind::Down, screenPx, pointerId});
}

void Input::PushPointerMove(Vec2 screenPx, int pointerId) {
  queuedPointers_.push_back({PointerEvent::Kind::Move, screenPx, pointerId});
}

void Input::PushPointerUp(Vec2 screenPx, int pointerId) {
  queuedPointers_.push_back({PointerEvent::Kind::Up, screenPx, pointerId});
}

// BeginFrame replaces the empty position with the pointer's last known one.
void Input::PushPointerCancel(int pointerId) { queuedPointers_.push_back({PointerEvent::Kind::Cancel, {}, pointerId}); }

void Input::PushKeyDown(InputKey key) {
  switch (key) {
    case InputKey::Back: backKeyQueued_ = true; break;
  }
}

std::vector<Input::PointerEvent> Input::BeginFrame() {
  // Several presses queued before one frame count as one, and last for that frame only.
  backKeyDown_ = backKeyQueued_;
  backKeyQueued_ = false;
  primaryDown_ = false;
  primaryReleased_ = false;

  std::vector<PointerEvent> queued;
  // Swapping leaves the queue empty, so events pushed during delivery wait for the next frame.
  queued.swap(queuedPointers_);
  std::vector<PointerEvent> followed;
  auto follow = [&](const PointerEvent& e) {
    NotePrimary(e);
    followed.push_back(e);
  };
  for (PointerEvent e : queued) {
    HeldPointer* held = FindHeld(e.pointerId);
    if (e.kind == PointerEvent::Kind::Down) {
      // A second down without a release in between: the release was lost.
      if (held) {
        follow({PointerEvent::Kind::Cancel, held->position, e.pointerId});
        // Must follow the Cancel above, because erasing invalidates held.
        std::erase_if(held_, [&](const HeldPointer& h) { return h.id == e.pointerId; });
      }
      // Tested after the lost release is cleared, so a repeated down of the only finger is
      // accepted.
      if (!Device::multiTouchEnabled() && !held_.empty()) continue;
      held_.push_back({e.pointerId, e.position});
      // Set before follow, since NotePrimary ignores other ids. Negative means none, so pointer
      // ids must be 0 or more.
      if (primaryId_ < 0) primaryId_ = e.pointerId;
      follow(e);
      continue;
    }
    // Hovering, and fingers that are not followed, have nothing to deliver.
    if (!held) continue;
    if (e.kind == PointerEvent::Kind::Cancel) e.position = held->position;
    held->position = e.position;
    if (e.kind != PointerEvent::Kind::Move)
      std::erase_if(held_, [&](const HeldPointer& h) { return h.id == e.pointerId; });
    follow(e);
  }
  // A down and up within one frame leave the down and released flags both true and this one false.
  primaryHeld_ = primaryId_ >= 0;
  return followed;
}

// The pointer returned is good only until held_ next changes.
Input::HeldPointer* Input::FindHeld(int pointerId) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const HeldPointer& h) { return h.id == pointerId; });
  return it == held_.end() ? nullptr : &*it;
}

void Input::NotePrimary(const PointerEvent& event) {
  if (event.pointerId != primaryId_) return;
  primaryPosition_ = event.position;
  if (event.kind == PointerEvent::Kind::Down) primaryDown_ = true;
  if (event.kind == PointerEvent::Kind::Up || event.kind == PointerEvent::Kind::Cancel) {
    primaryReleased_ = true;
    // A second finger still held is not promoted; the next one to go down becomes primary.
    primaryId_ = -1;
  }
}

void Input::Reset() {
  queuedPointers_.clear();
  backKeyQueued_ = false;
  held_.clear();
  primaryId_ = -1;
  primaryDown_ = primaryHeld_ = primaryReleased_ = false;
  primaryPosition_ = {};
  backKeyDown_ = false;
}
