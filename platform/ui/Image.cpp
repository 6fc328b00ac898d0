/*
 * Turns an image into render quads, either whole or cut by its fill. AppendTo takes the colour and
 * rectangle from Graphic, then emits a fan around the centre for a radial fill or one quad
 * otherwise. ImageGeometry maps each point to the screen and to the sprite's texture, so a partial
 * fill crops the picture and does not squeeze it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/list/RenderList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawContext.h"

TIDY_REGISTER_COMPONENT(Image, t) {
  t.Base<Graphic>();
  t.Property<SpriteRef>("sprite", &Image::sprite, &Image::setSprite);
  // "type" names the component in content.
  t.Property<Image::Type>("imageType", &Image::type, &Image::setType);
  t.Property<Image::FillMethod>("fillMethod", &Image::fillMethod, &Image::setFillMethod);
  t.Property<int>("fillOrigin", &Image::fillOrigin, &Image::setFillOrigin);
  t.Property<float>("fillAmount", &Image::fillAmount, &Image::setFillAmount);
  t.Property<bool>("fillClockwise", &Image::fillClockwise, &Image::setFillClockwise);
}

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

namespace {
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Maps points of the image's rectangle to screen vertices with their texture coordinates.
struct ImageGeometry {
  Rect rect;
  float u0, v0, u1, v1;
  const UIDrawContext& context;

  RenderVertex At(Vec2 local) const {
    // Texture coordinates follow the position within the full rectangle; a zero width or height
    // maps to the first edge and avoids a division by zero.
    const float fx = rect.width() > 0 ? (local.x - rect.xMin) / rect.width() : 0;
    const float fy = rect.height() > 0 ? (local.y - rect.yMin) / rect.height() : 0;
    return {context.localToScreen.Apply({local.x, local.y, 0}).xy(), {u0 + (u1 - u0) * fx, v0 + (v1 - v0) * fy}};
  }
};

// Where a ray from the centre at `degrees` leaves the rectangle.
Vec2 EdgePoint(const Rect& r, float degrees) {
  const Vec2 c = r.center();
  const float dx = std::cos(degrees * kDegrees), dy = std::sin(degrees * kDegrees);
  const float hx = r.width() * 0.5f, hy = r.height() * 0.5f;
  // The side reached first ends the ray. In a 200 x 100 rectangle at 45 degrees the distances are
  // about 141 and 71, so it leaves through the top, at (50, 50) from the centre. A direction
  // nearly parallel to a pair of sides skips them, which avoids dividing by almost zero.
  float t = std::numeric_limits<float>::max();
  if (std::fabs(dx) > 1e-6f) t = std::min(t, hx / std::fabs(dx));
  if (std::fabs(dy) > 1e-6f) t = std::min(t, hy / std::fabs(dy));
  return {c.x + dx * t, c.y + dy * t};
}

// The outline of a radial fill: the edge point where the sweep starts, the
// corners it passes, and the edge point where it ends.
std::vector<Vec2> RadialOutline(const Rect& r, int origin, float amount, bool clockwise) {
  static constexpr float kStart[] = {270, 0, 90, 180};  // bottom, right, top, left
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float sweep = amount * 360.0f;
  const float direction = clockwise ? -1.0f : 1.0f;
  struct Passed {
    float along;
    Vec2 point;
  };
  std::vector<Passed> corners;
  const Vec2 c = r.center();
  for (Vec2 corner : {r.min(), Vec2{r.xMax, r.yMin}, r.max(), Vec2{r.xMin, r.yMax}}) {
    const float angle = std::atan2(corner.y - c.y, corner.x - c.x) / kDegrees;
    // How many degrees the sweep travels before it meets the corner. Adding 720 keeps the value
    // positive for fmod. On a square, clockwise from the top (90), the upper right corner at 45
    // gives 45.
    const float along = std::fmod(direction * (angle - start) + 720.0f, 360.0f);
    // Corners exactly at the start or end are left out, since the edge points added below already
    // cover them.
    if (along > 0 && along < sweep) corners.push_back({along, corner});
  }
  // Corners were gathered in a fixed order; the fan needs them in the order the sweep meets them.
  std::sort(corners.begin(), corners.end(), [](const Passed& a, const Passed& b) { return a.along < b.along; });
  std::vector<Vec2> outline{EdgePoint(r, start)};
  for (const Passed& p : corners) outline.push_back(p.point);
  outline.push_back(EdgePoint(r, start + direction * sweep));
  return outline;
}
}  // namespace

void Image::AppendTo(RenderList& list, const UIDrawContext& context) const {
  const Color color = DrawColor(context);
  const RectTransform* rt = rectTransform();
  if (color.a <= 0 || !rt) return;
  // A full fill takes the plain path and draws as a single quad.
  const bool filled = type_ == Type::Filled && fillAmount_ < 1;
  if (filled && fillAmount_ <= 0) return;
  Rect r = rt->rect();
  if (r.empty()) return;

  const Sprite* s = sprite_.get();
  // The geometry keeps its own copy of the uncut rectangle, so trimming r further down leaves the
  // texture mapping unchanged.
  ImageGeometry g{r, s ? s->u0 : 0, s ? s->v0 : 0, s ? s->u1 : 1, s ? s->v1 : 1, context};
  RenderQuad q;
  q.premultipliedColor = Premultiplied(color);
  q.page = s ? s->page : -1;
  q.clip = context.clip;
  q.source = &object();

  if (filled && fillMethod_ == FillMethod::Radial360) {
    const std::vector<Vec2> outline = RadialOutline(r, fillOrigin_, fillAmount_, fillClockwise_);
    const RenderVertex centre = g.At(r.center());
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
      const RenderVertex a = g.At(outline[i]), b = g.At(outline[i + 1]);
      // Each triangle is sent as a quad with its last corner repeated. A quarter fill of a square
      // from the top has three outline points, so it takes two quads.
      q.corners = {centre, a, b, b};
      list.AddQuad(q);
    }
    return;
  }
  if (filled && fillMethod_ == FillMethod::Horizontal) {
    // With a width of 200 and an amount of 0.25, a 50-wide strip remains at the side the origin
    // names.
    const float w = r.width() * fillAmount_;
    if (fillOrigin_ == 1) r.xMin = r.xMax - w;
    else r.xMax = r.xMin + w;
  } else if (filled && fillMethod_ == FillMethod::Vertical) {
    const float h = r.height() * fillAmount_;
    if (fillOrigin_ == 1) r.yMin = r.yMax - h;
    else r.yMax = r.yMin + h;
  }
  q.corners = {g.At(r.min()), g.At({r.xMax, r.yMin}), g.At(r.max()), g.At({r.xMin, r.yMax})};
  list.AddQuad(q);
}
