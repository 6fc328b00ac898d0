/*
 * Carries each pointer from press to release and calls the handlers along the way. DeliverInput
 * takes the frame's events from Input::BeginFrame and keeps one Press per pointer id, filled by
 * OnDown and erased after OnRelease. The targets are chosen at the press, while the hovered object
 * is looked up afresh by Follow, which OnMove and OnRelease run before anything else. Handlers may
 * destroy objects, so targets are held as Ref and tested again before each use.
 */
#include "platform/input/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/PointerRaycaster.h"

namespace {

// A component takes part simply by inheriting the interface. Disabled ones do not count, so the
// search in HandlerObject moves on to the parent when an object has no other handler.
template <class Handler>
bool HasHandler(const SceneObject& object) {
  for (const auto& c : object.components())
    if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
  return false;
}

template <class Handler>
SceneObject* HandlerObject(SceneObject* hit) {
  for (SceneObject* o = hit; o; o = o->parent())
    if (HasHandler<Handler>(*o)) return o;
  return nullptr;
}

// One of the three drag interfaces is enough. Begin, drag and end then all go to this one object,
// and a parent is not asked for those it lacks.
SceneObject* DragHandlerObject(SceneObject* hit) {
  for (SceneObject* o = hit; o; o = o->parent())
    if (HasHandler<IBeginDragHandler>(*o) || HasHandler<IDragHandler>(*o) || HasHandler<IEndDragHandler>(*o)) return o;
  return nullptr;
}

// Calls `call` on every live, enabled handler of the target, in component
// order, checking each again just before its call.
template <class Handler, class Call>
void Execute(const Ref<SceneObject>& target, Call call) {
  if (!target) return;
  // Collected before the first call, because a handler may add or remove components and so disturb
  // the list being walked.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target->components())
    if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    call(*dynamic_cast<Handler*>(c));
  }
}

// Moving onto a child of the target is still inside it; a null hit is outside.
bool IsWithin(const SceneObject* hit, const SceneObject* target) {
  return hit && (hit == target || hit->IsChildOf(target));
}

// A fast mouse reports many moves a frame; only the last of a run counts.
bool IsOvertaken(const std::vector<Input::PointerEvent>& events, std::size_t index) {
  // Only the pointer's next event decides: in Move, Move, Up the first move is dropped and the
  // second delivered, whatever other pointers do in between.
  for (std::size_t i = index + 1; i < events.size(); ++i)
    if (events[i].pointerId == events[index].pointerId) return events[i].kind == Input::PointerEvent::Kind::Move;
  return false;
}

}  // namespace

// The ratio is floored at 1, so a ratio of 0.5 still gives 10 pixels.
float EventSystem::dragThreshold() { return kDragThreshold * std::max(1.0f, Screen::pixelRatio()); }

void EventSystem::DeliverInput() {
  const std::vector<Input::PointerEvent> events = Input::BeginFrame();
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Input::PointerEvent& e = events[i];
    if (e.kind == Input::PointerEvent::Kind::Move && IsOvertaken(events, i)) continue;
    if (e.kind == Input::PointerEvent::Kind::Down) {
      OnDown(e);
      continue;
    }
    auto it = presses_.find(e.pointerId);
    // Without a recorded press there are no targets to call.
    if (it == presses_.end()) continue;
    if (e.kind == Input::PointerEvent::Kind::Move) {
      OnMove(it->second, e.position);
    } else {
      OnRelease(it->second, e.position, e.kind == Input::PointerEvent::Kind::Cancel);
      presses_.erase(it);
    }
  }
}

void EventSystem::OnDown(const Input::PointerEvent& event) {
  Press& press = presses_[event.pointerId] = Press{};
  PointerEventData& data = press.data;
  data.pointerId = event.pointerId;
  data.position = data.pressPosition = event.position;
  SceneObject* hit = PointerRaycaster::TopObjectAt(event.position);
  data.hoveredObject = hit;
  // All targets are settled before the down handlers run, so what those handlers switch on or off
  // does not change who was chosen.
  SceneObject* downTarget = HandlerObject<IPointerDownHandler>(hit);
  press.tapTarget = HandlerObject<IPointerClickHandler>(hit);
  press.upTarget = HandlerObject<IPointerUpHandler>(hit);
  press.exitTarget = HandlerObject<IPointerExitHandler>(hit);
  press.dragTarget = DragHandlerObject(hit);
  data.pressedObject = downTarget ? downTarget : press.tapTarget.get();
  Execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

// A release away from the object counts as leaving it, even without a move
// reported in between.
void EventSystem::Follow(Press& press, Vec2 position) {
  PointerEventData& data = press.data;
  data.delta = position - data.position;
  data.position = position;
  data.hoveredObject = PointerRaycaster::TopObjectAt(position);
  if (press.exitTarget && !press.exited && !IsWithin(data.hoveredObject.get(), press.exitTarget.get())) {
    press.exited = true;
    Execute<IPointerExitHandler>(press.exitTarget, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
}

void EventSystem::OnMove(Press& press, Vec2 position) {
  Follow(press, position);
  PointerEventData& data = press.data;
  // Reaching the threshold exactly counts: at ratio 1, a move from (100, 100) to (106, 108) is 10
  // pixels and starts a drag. The flag is set even when no object takes the drag, which rules out
  // a tap.
  if (!data.dragging && (position - data.pressPosition).Length() >= dragThreshold()) {
    data.dragging = true;
    if (press.dragTarget) {
      if (press.upTarget && press.upTarget != press.dragTarget) {
        Execute<IPointerUpHandler>(press.upTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // Clearing both keeps OnRelease from sending a second up and Follow from sending a later
        // exit.
        press.upTarget.reset();
        press.exitTarget.reset();
      }
      data.draggedObject = press.dragTarget;
      Execute<IBeginDragHandler>(press.dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
  }
  // Also runs on the move that began the drag, so begin is followed at once by a first drag.
  // Without a drag target draggedObject is empty and Execute does nothing.
  if (data.dragging)
    Execute<IDragHandler>(data.draggedObject, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::OnRelease(Press& press, Vec2 position, bool cancelled) {
  Follow(press, position);
  PointerEventData& data = press.data;
  // A cancelled press still gets its up and end-drag calls; only the tap is withheld.
  Execute<IPointerUpHandler>(press.upTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // The object under the release is mapped to its own tap handler first, so pressing a button's
  // label and releasing on its edge still counts.
  if (!cancelled && !data.dragging && press.tapTarget &&
      HandlerObject<IPointerClickHandler>(data.hoveredObject.get()) == press.tapTarget.get())
    Execute<IPointerClickHandler>(press.tapTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (data.dragging)
    Execute<IEndDragHandler>(data.draggedObject, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}
