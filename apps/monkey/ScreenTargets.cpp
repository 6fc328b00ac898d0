#include "apps/monkey/ScreenTargets.h"

#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/InputDriver.h"
#include "platform/input/PointerHandlers.h"
#include "platform/physics/Collider2D.h"

std::vector<ScreenTarget> ScreenTargets::Collect() {
  std::vector<ScreenTarget> targets;
  SceneObject::VisitActive([&](SceneObject& object) {
    ScreenTarget target;
    bool collider = false;
    for (const auto& component : object.components()) {
      if (!component->isActiveAndEnabled()) continue;
      Component* c = component.get();
      if (dynamic_cast<IPointerClickHandler*>(c) || dynamic_cast<IPointerDownHandler*>(c)) target.takesTap = true;
      if (dynamic_cast<IBeginDragHandler*>(c) || dynamic_cast<IDragHandler*>(c)) target.takesDrag = true;
      if (dynamic_cast<CleaningTool*>(c)) target.isTool = true;
      if (dynamic_cast<Item*>(c)) target.isItem = true;
      if (dynamic_cast<Collider2D*>(c)) collider = true;
    }
    if (!target.takesTap && !target.takesDrag && !collider) return false;
    target.point = InputDriver::ScreenPointOf(object);
    if (!OnScreen(target.point)) return false;
    target.object = &object;
    targets.push_back(target);
    return false;
  });
  return targets;
}

bool ScreenTargets::OnScreen(Vec2 point) {
  return point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(Screen::width()) &&
         point.y < static_cast<float>(Screen::height());
}
