#include "apps/bot/TouchAim.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputDriver.h"
#include "platform/input/PointerRaycaster.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/list/Camera.h"
#include "platform/ui/RectTransform.h"

namespace {
// Samples across the object's on-screen extent; fine enough to find a corner
// that sticks out from under a neighbour.
constexpr int kGrid = 9;

// The screen corners of what a touch can hit on the object.
std::vector<Vec2> ScreenOutline(const SceneObject& object) {
  std::vector<Vec2> outline;
  if (const auto* box = object.GetComponent<BoxCollider2D>(); box && box->isQueryable()) {
    const Vec2 half = box->size() * 0.5f, o = box->offset();
    for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}})
      outline.push_back(Camera::WorldToScreen(object.TransformPoint({o.x + corner.x, o.y + corner.y, 0})));
  } else if (const auto* circle = object.GetComponent<CircleCollider2D>(); circle && circle->isQueryable()) {
    const Vec2 c = circle->worldCentre();
    const float r = circle->worldRadius();
    for (Vec2 corner : {Vec2{-r, -r}, Vec2{r, r}})
      outline.push_back(Camera::WorldToScreen({c.x + corner.x, c.y + corner.y, 0}));
  } else if (const auto* rect = object.GetComponent<RectTransform>()) {
    for (Vec2 corner : rect->screenCorners()) outline.push_back(corner);
  } else {
    outline.push_back(Camera::WorldToScreen(object.position()));
  }
  return outline;
}

bool Reaches(Vec2 px, const SceneObject& object) {
  const SceneObject* hit = PointerRaycaster::TopObjectAt(px);
  return hit && (hit == &object || hit->IsChildOf(&object));
}

bool AllOnScreen(const std::vector<Vec2>& path) { return std::all_of(path.begin(), path.end(), TouchAim::OnScreen); }
}  // namespace

bool TouchAim::OnScreen(Vec2 px) {
  return px.x >= 1 && px.y >= 1 && px.x <= static_cast<float>(Screen::width()) - 1 &&
         px.y <= static_cast<float>(Screen::height()) - 1;
}

std::vector<Vec2> TouchAim::PressPoints(const SceneObject& object) {
  const std::vector<Vec2> outline = ScreenOutline(object);
  Vec2 low = outline.front(), high = outline.front();
  for (Vec2 p : outline) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  const Vec2 centre = InputDriver::ScreenPointOf(object);
  std::vector<Vec2> points;
  if (OnScreen(centre) && Reaches(centre, object)) points.push_back(centre);
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      // Cell centres, so no sample sits on the very edge of the shape.
      const Vec2 p{low.x + (high.x - low.x) * (static_cast<float>(i) + 0.5f) / kGrid,
                   low.y + (high.y - low.y) * (static_cast<float>(j) + 0.5f) / kGrid};
      if (OnScreen(p) && Reaches(p, object)) points.push_back(p);
    }
  std::stable_sort(points.begin(), points.end(),
                   [&](Vec2 a, Vec2 b) { return (a - centre).Length() < (b - centre).Length(); });
  return points;
}

std::optional<Vec2> TouchAim::PressPoint(const SceneObject& object) {
  std::vector<Vec2> points = PressPoints(object);
  if (points.empty()) return std::nullopt;
  return points.front();
}

std::optional<TouchAim::Drag> TouchAim::DragPath(Vec2 press, Vec2 fromPx, Vec2 toPx, float liftPx, int maxFrames) {
  // The first movement must be past the threshold, with a pixel to spare
  // against rounding; from then on the thing follows the finger one to one.
  const float firstStep = EventSystem::dragThreshold() + 1;
  const Vec2 travel = toPx - fromPx - Vec2{0, liftPx};
  const float distance = travel.Length();

  // Straight: the first of n even steps starts the drag, so the release has to
  // make up for that step: the finger travels n/(n-1) of the distance.
  const int frames = std::min(maxFrames, static_cast<int>(std::floor(distance / firstStep)) + 1);
  if (frames >= 2) {
    const Vec2 reach = travel * (static_cast<float>(frames) / static_cast<float>(frames - 1));
    Drag drag{{press, press + reach}, frames};
    if (AllOnScreen(drag.path)) return drag;
  }

  // A way too short for two steps: a first step of its own, then two legs of
  // the same length from there to the release, over one side of the line.
  const float half = distance / 2;
  if (half > firstStep) return std::nullopt;
  const float side = std::sqrt(std::max(0.0f, firstStep * firstStep - half * half));
  const Vec2 along = distance > 0 ? travel * (1 / distance) : Vec2{1, 0};
  const Vec2 across{-along.y, along.x};
  for (int direction = 0; direction < 8; ++direction) {
    const float angle = static_cast<float>(direction) * 0.785398f;
    const Vec2 first = press + Vec2{std::cos(angle), std::sin(angle)} * firstStep;
    for (float sign : {1.0f, -1.0f}) {
      const Vec2 release = first + travel;
      const Vec2 bend = first + along * half + across * (side * sign);
      Drag drag{{press, first, bend, release}, 3};
      if (AllOnScreen(drag.path)) return drag;
    }
  }
  return std::nullopt;
}
