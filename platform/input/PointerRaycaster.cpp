/*
 * Lists what lies under a screen point, top-most first, by merging world colliders with interface
 * hits. WorldCandidates sorts the colliders with DrawsOver, RaycastAll weaves them between the
 * interface hits, whose own order it keeps, and TopObjectAt takes the front. DrawsOver has to
 * match the real drawing order, or a touch would reach something other than what is seen on top.
 */
#include "platform/input/PointerRaycaster.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/list/Camera.h"
#include "platform/render/list/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRaycaster.h"

namespace {

// A collider's drawable is its own object; an interface hit's is the object of its canvas, whose
// depth and tree position settle ties.
struct Candidate {
  PointerRaycaster::Hit hit;
  const SceneObject* drawable = nullptr;  // the object whose drawable holds the hit
};

// Sibling indices from the root down: comparing them orders objects depth
// first, an object before its children.
std::vector<int> ScenePosition(const SceneObject& object) {
  // A root at index 2 gives {2} and its first child {2, 0}, which compares greater and so draws
  // over it.
  std::vector<int> path;
  for (const SceneObject* o = &object; o; o = o->parent()) path.push_back(o->siblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

// Whether `a` is drawn over `b`.
bool DrawsOver(const Candidate& a, const Candidate& b) {
  if (a.hit.sortingLayerIndex != b.hit.sortingLayerIndex) return a.hit.sortingLayerIndex > b.hit.sortingLayerIndex;
  if (a.hit.sortingOrder != b.hit.sortingOrder) return a.hit.sortingOrder > b.hit.sortingOrder;
  // False both ways means a tie: sorting keeps the existing order, and in RaycastAll the interface
  // hit goes before the collider.
  if (!a.drawable || !b.drawable || a.drawable == b.drawable) return false;
  const float za = a.drawable->position().z, zb = b.drawable->position().z;
  // Smaller z is in front: -1 draws over 0.
  if (za != zb) return za < zb;
  return ScenePosition(*a.drawable) > ScenePosition(*b.drawable);
}

std::vector<Candidate> WorldCandidates(Vec2 screenPx) {
  std::vector<Candidate> found;
  for (Collider2D* collider : Physics2D::OverlapPointAll(Camera::ScreenToWorld(screenPx).xy())) {
    Candidate c;
    c.hit.object = &collider->object();
    c.drawable = c.hit.object;
    // Without a renderer the hit keeps its default layer and order.
    if (const Renderer* r = c.hit.object->GetComponent<Renderer>()) {
      c.hit.sortingLayerIndex = r->sortingLayerIndex();
      c.hit.sortingOrder = r->sortingOrder();
    }
    found.push_back(c);
  }
  // Stable, so colliders of one drawable keep their creation order.
  std::stable_sort(found.begin(), found.end(), DrawsOver);
  return found;
}

}  // namespace

std::vector<PointerRaycaster::Hit> PointerRaycaster::RaycastAll(Vec2 screenPx) {
  const std::vector<Candidate> world = WorldCandidates(screenPx);
  std::vector<Hit> hits;
  // Runs on across all interface hits, so each collider is listed at most once, just before the
  // first interface hit it draws over.
  std::size_t nextWorld = 0;
  for (const UIHit& ui : UIRaycaster::RaycastAll(screenPx)) {
    Candidate c;
    c.hit = {ui.object, true, ui.blocksEverythingBelow, ui.sortingLayerIndex, ui.sortingOrder};
    const Canvas* canvas = ui.object ? Canvas::DrawingCanvasOf(*ui.object) : nullptr;
    c.drawable = canvas ? &canvas->object() : nullptr;
    while (nextWorld < world.size() && DrawsOver(world[nextWorld], c)) hits.push_back(world[nextWorld++].hit);
    hits.push_back(c.hit);
    // Colliders drawn over the blocking hit are already in the list; everything beneath is left
    // out.
    if (ui.blocksEverythingBelow) return hits;
  }
  for (; nextWorld < world.size(); ++nextWorld) hits.push_back(world[nextWorld].hit);
  return hits;
}

// Null when nothing is hit, and also when the top hit carries no object; lower hits are not tried.
SceneObject* PointerRaycaster::TopObjectAt(Vec2 screenPx) {
  const std::vector<Hit> hits = RaycastAll(screenPx);
  return hits.empty() ? nullptr : hits.front().object;
}
