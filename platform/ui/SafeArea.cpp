/*
 * Turns the screen's insets into anchor fractions, and touches the rectangle again only after the
 * insets or the screen size change.
 */
#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

TIDY_REGISTER_COMPONENT(SafeArea, t) {}

void SafeArea::Follow() {
  const ScreenInsets insets = Screen::safeInsets();
  const int width = Screen::width();
  const int height = Screen::height();
  if (insets == applied_ && width == appliedWidth_ && height == appliedHeight_) return;
  RectTransform* rect = object().GetComponent<RectTransform>();
  // Returns before recording anything, so a missing rectangle or an empty screen is tried again on
  // the next call.
  if (!rect || width <= 0 || height <= 0) return;
  applied_ = insets;
  appliedWidth_ = width;
  appliedHeight_ = height;
  // A bogus report (insets wider than the screen) must not turn the area inside out.
  auto fraction = [](float covered, int extent) { return std::clamp(covered / static_cast<float>(extent), 0.0f, 0.45f); };
  rect->setAnchorMin({fraction(insets.left, width), fraction(insets.bottom, height)});
  // With both sides capped at 0.45, the anchors stay at least 0.1 apart.
  rect->setAnchorMax({1 - fraction(insets.right, width), 1 - fraction(insets.top, height)});
}
