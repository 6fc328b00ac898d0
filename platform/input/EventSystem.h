#pragma once
// Turns the frame's pointer events into handler calls (PointerHandlers.h).
//
// A press goes to the top-most hit only (PointerRaycaster); a hit with no
// handler anywhere does not fall through to what lies below it. Each event
// goes to the nearest object, from the one hit at the press up through its
// parents, that has an enabled handler for that event (so a button takes the
// press on its label), and there to every such handler of that object.
//
//   down      when the pointer goes down
//   exit      once, when the held pointer leaves the object that takes exits
//   drag      begin once the pointer is dragThreshold() pixels from the press
//             point, then one drag per movement, end at the release
//   up        at the release, wherever it happens; or at the drag's begin when
//             another object takes the drag (a button in a scroll view)
//   tap       at the release, when there was no drag and the release hits the
//             same tap handler as the press
//
// Handlers may remove or switch off anything; later calls skip what is gone.
#include <map>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEventData.h"

class SceneObject;

class EventSystem : public EngineSystem {
 public:
  // 10 pixels of the screen as the player sees it: on a phone with a pixel
  // ratio of 3 that is 30 device pixels, so a slightly shaky tap stays a tap.
  static constexpr float kDragThreshold = 10;
  static float dragThreshold();

  void DeliverInput() override;

 private:
  struct Press {
    PointerEventData data;
    Ref<SceneObject> upTarget;
    Ref<SceneObject> exitTarget;
    Ref<SceneObject> tapTarget;
    Ref<SceneObject> dragTarget;
    bool exited = false;
  };

  void OnDown(const Input::PointerEvent& event);
  void OnMove(Press& press, Vec2 position);
  void OnRelease(Press& press, Vec2 position, bool cancelled);
  static void Follow(Press& press, Vec2 position);

  std::map<int, Press> presses_;
};
