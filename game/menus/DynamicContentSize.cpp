/*
 * Arranges a container's children along one axis, evenly spaced, and stretches the container to
 * hold them. SetSizeAndChildern starts LayOutChildren, which measures the first child, works out
 * the total length and then places the children one after another.
 */
#include "game/menus/DynamicContentSize.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

TIDY_REGISTER_COMPONENT(DynamicContentSize, t) {
  t.Field("isVertical", &DynamicContentSize::isVertical);
  t.Field("itemSpacing", &DynamicContentSize::itemSpacing);
  t.Field("itemSize", &DynamicContentSize::itemSize);
  t.Operation("SetSizeAndChildern", &DynamicContentSize::SetSizeAndChildern);
}

// Returns before the layout has run, so a caller cannot read the new sizes straight away.
void DynamicContentSize::SetSizeAndChildern() { StartRoutine(LayOutChildren()); }

TimedRoutine DynamicContentSize::LayOutChildren() {
  co_await WaitForEndOfFrame();
  auto* container = object().GetComponent<RectTransform>();
  if (!container || object().childCount() == 0) co_return;
  SceneObject& first = *object().child(0);
  auto* firstRect = first.GetComponent<RectTransform>();
  if (!firstRect) co_return;

  // Sizes are given along the list and across it; across, the container keeps its size.
  const float across = isVertical ? container->size().x : container->size().y;
  auto sized = [&](float along, float other) { return isVertical ? Vec2{other, along} : Vec2{along, other}; };

  container->setSize(sized(1, across));
  first.setLocalScale({1, 1, 1});
  itemSize = isVertical ? firstRect->size().y : firstRect->size().x;
  const int n = object().childCount();
  // One gap more than there are items: three items of 100 with spacing 10 give 4 * 10 + 3 * 100 =
  // 340.
  const float total = itemSpacing * static_cast<float>(n + 1) + itemSize * static_cast<float>(n);
  container->setSize(sized(total, across));

  // Positions are centres, laid out evenly around 0. In the example the first is 170 - 10 - 50 =
  // 110, and steps of 110 put the others at 0 and -110.
  float at = total / 2 - itemSpacing - itemSize / 2;
  for (const auto& child : object().children()) {
    child->setLocalScale({1, 1, 1});
    if (auto* rect = child->GetComponent<RectTransform>()) rect->setSize(sized(itemSize, across));
    child->setLocalPosition(isVertical ? Vec3{0, at, 0} : Vec3{at, 0, 0});
    at -= itemSpacing + itemSize;
  }
}
