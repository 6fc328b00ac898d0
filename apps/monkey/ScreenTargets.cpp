/*
 * Scans the active scene for objects a finger could aim at and tells whether a press would land on
 * them. Collect merges the flags of an object's enabled components into one target and keeps it
 * when its point is on screen. Reaches then raycasts at that stored point and compares what is hit
 * with the target. Both the scan and the touch test go through KindsOf, whose static table is
 * shared by all callers.
 */
#include "apps/monkey/ScreenTargets.h"

#include <typeinfo>
#include <unordered_map>

#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/room/GameTimer.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/InputDriver.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/PointerRaycaster.h"
#include "platform/physics/Collider2D.h"

const ScreenTargets::Kinds& ScreenTargets::KindsOf(const Component& component) {
  // By the address of the type's description: comparing type names costs more than the casts.
  static std::unordered_map<const std::type_info*, Kinds> known;
  // typeid on a reference to a polymorphic object gives its dynamic type, so two different
  // subclasses get separate entries.
  const std::type_info* type = &typeid(component);
  if (auto it = known.find(type); it != known.end()) return it->second;
  const Component* c = &component;
  Kinds k;
  k.tap = dynamic_cast<const IPointerClickHandler*>(c) || dynamic_cast<const IPointerDownHandler*>(c) ||
          dynamic_cast<const IPointerUpHandler*>(c);
  k.drag = dynamic_cast<const IBeginDragHandler*>(c) || dynamic_cast<const IDragHandler*>(c);
  k.collider = dynamic_cast<const Collider2D*>(c) != nullptr;
  k.tool = dynamic_cast<const CleaningTool*>(c) != nullptr;
  k.item = dynamic_cast<const Item*>(c) != nullptr;
  k.animation = dynamic_cast<const AnimationController*>(c) != nullptr;
  k.behaviour = dynamic_cast<const Behaviour*>(c) != nullptr;
  k.countdown = dynamic_cast<const GameTimer*>(c) != nullptr;
  // The returned reference stays valid as the table grows: rehashing an unordered_map does not
  // move its elements.
  return known.emplace(type, k).first->second;
}

std::vector<ScreenTarget> ScreenTargets::Collect() {
  std::vector<ScreenTarget> targets;
  SceneObject::VisitActive([&](SceneObject& object) {
    ScreenTarget target;
    bool collider = false;
    for (const auto& component : object.components()) {
      if (!component->isActiveAndEnabled()) continue;
      const Kinds& k = KindsOf(*component);
      target.takesTap |= k.tap;
      target.takesDrag |= k.drag;
      target.isTool |= k.tool;
      target.isItem |= k.item;
      collider |= k.collider;
    }
    // Tool and item flags do not qualify an object by themselves; it needs a touch handler or a
    // collider.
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
  // The far edges are exclusive: at a width of 1080, x = 1079.5 is inside and x = 1080 is outside.
  return point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(Screen::width()) &&
         point.y < static_cast<float>(Screen::height());
}

bool ScreenTargets::TakesTouches(const SceneObject& object) {
  for (const auto& component : object.components())
    if (component->isActiveAndEnabled() && (KindsOf(*component).tap || KindsOf(*component).drag)) return true;
  return false;
}

bool ScreenTargets::Reaches(const ScreenTarget& target) {
  if (!target.object) return false;
  const auto hits = PointerRaycaster::RaycastAll(target.point);
  if (hits.empty()) return false;
  // The front hit is often a child without handlers, such as a label on a button, so the climb
  // looks for the nearest ancestor that takes touches.
  const SceneObject* taker = hits.front().object;
  while (taker && !TakesTouches(*taker)) taker = taker->parent();
  // The second test serves targets with only a collider: the climb passes over them, yet being the
  // front hit is enough.
  return taker == target.object.get() || hits.front().object == target.object.get();
}
