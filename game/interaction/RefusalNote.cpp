/*
 * Refuse passes a refusal to the note that woke last, which records the object's angle and, when
 * there are words, sizes and places the bubble. Update then advances the two effects on separate
 * clocks, so a shake can end or start again without disturbing the message. One object shakes and
 * one message shows at a time: a newer refusal takes over the shake, and newer words replace the
 * old ones.
 */
#include "game/interaction/RefusalNote.h"

#include <algorithm>
#include <cmath>

#include "game/audio/SoundManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/list/Camera.h"
#include "platform/render/list/Rect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"

TIDY_REGISTER_COMPONENT(RefusalNote, t) {
  t.Field("bubble", &RefusalNote::bubble);
  t.Field("label", &RefusalNote::label);
  t.Field("fade", &RefusalNote::fade);
  t.Field("shakeSeconds", &RefusalNote::shakeSeconds);
  t.Field("shakeDegrees", &RefusalNote::shakeDegrees);
  t.Field("messageSeconds", &RefusalNote::messageSeconds);
  t.Field("gap", &RefusalNote::gap);
}

namespace {
const StaticsRegistrar kRefusalNoteStatics([] { Statics::Register("RefusalNote.instance", RefusalNote::instance); });

constexpr float kPi = 3.14159265f;
constexpr float kShakeSwings = 3;
constexpr float kFadeInSeconds = 0.12f;
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kRiseUnits = 30;
// Room either side of the words, inside the bubble.
constexpr float kPaddingUnits = 56;

// Where the refused object is drawn, in device pixels: an interface element's
// rectangle, a world object's collider box, or else its origin.
Rect ScreenExtent(const SceneObject& object) {
  if (const auto* rect = object.GetComponent<RectTransform>()) return rect->screenRect();
  if (const auto* box = object.GetComponent<BoxCollider2D>()) {
    const Vec3 scale = object.lossyScale();
    // A mirrored object has a negative scale, so the half size is made positive: a width of 2 at
    // scale -1.5 reaches 1.5 to either side of the centre.
    const Vec2 half{std::abs(box->size().x * scale.x) * 0.5f, std::abs(box->size().y * scale.y) * 0.5f};
    const Vec2 centre = box->worldCentre();
    const Vec2 low = Camera::WorldToScreen({centre.x - half.x, centre.y - half.y, 0});
    const Vec2 high = Camera::WorldToScreen({centre.x + half.x, centre.y + half.y, 0});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
  }
  const Vec2 at = Camera::WorldToScreen(object.position());
  return {at.x, at.y, at.x, at.y};
}
}  // namespace

void RefusalNote::Refuse(SceneObject& refused, const std::string& message) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_Error();
  RefusalNote* note = instance.get();
  if (!note) return;
  note->Shake(refused);
  if (!message.empty()) note->Show(refused, message);
}

void RefusalNote::Awake() {
  instance = this;
  if (bubble) bubble->object().SetActive(false);
}

bool RefusalNote::showing() const { return bubble && bubble->object().activeSelf(); }

std::string RefusalNote::message() const { return showing() && label ? label->text() : std::string(); }

// Refusing the object that is already shaking restarts the swing but keeps the rest angle recorded
// first, because the current angle may be mid-swing and the object would otherwise come to rest
// tilted. A different object makes the old one return to its rest angle first.
void RefusalNote::Shake(SceneObject& refused) {
  if (shaken_.get() != &refused) {
    StopShake();
    shaken_ = &refused;
    restRotation_ = refused.localRotation();
  }
  appliedRotation_ = refused.localRotation();
  shakeAge_ = 0;
}

void RefusalNote::StopShake() {
  SceneObject* object = shaken_.get();
  // Something else turned the object meanwhile (it was placed, say): its angle is left alone.
  if (object && object->localRotation() == appliedRotation_) object->setLocalRotation(restRotation_);
  shaken_ = nullptr;
}

// Above the object where the screen has room, else below it; never past the note's edges.
void RefusalNote::Show(SceneObject& refused, const std::string& message) {
  RectTransform* box = bubble.get();
  SceneObject* parent = box ? box->object().parent() : nullptr;
  const RectTransform* area = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (!area) return;
  if (label) label->setText(message);
  box->object().SetActive(true);

  const Rect extent = ScreenExtent(refused);
  const Vec2 top = area->ScreenToLocal({extent.center().x, extent.yMax});
  const Vec2 bottom = area->ScreenToLocal({extent.center().x, extent.yMin});
  const Rect room = area->rect();
  // The bubble fits its words, within the note's own rectangle (on the room: between the side panels).
  if (label) {
    const float words = TextMeasurer::Current().Width(message, label->fontSize()) + 2 * kPaddingUnits;
    box->setSizeDelta({std::min(words, room.width()), box->sizeDelta().y});
  }
  const Vec2 half = box->size() * 0.5f;
  float y = top.y + gap + half.y;
  // The rise is counted in, so the bubble still fits at the end of its drift. With the object's
  // top at 200, a gap of 24 and a half height of 40, y is 264; 264 + 40 + 30 = 334 passes a room
  // top of 300, so the bubble goes below.
  if (y + half.y + kRiseUnits > room.yMax) y = bottom.y - gap - half.y;
  // The inner max keeps the upper bound from falling under the lower one when the bubble is taller
  // than the room, which std::clamp does not allow; the bubble then sits on the bottom edge.
  y = std::clamp(y, room.yMin + half.y, std::max(room.yMin + half.y, room.yMax - half.y - kRiseUnits));
  const float x = std::clamp(top.x, room.xMin + half.x, std::max(room.xMin + half.x, room.xMax - half.x));
  // The bubble is centred on its parent's centre, which is the origin of rect().
  bubbleHome_ = Vec2{x, y} - room.center();
  box->setAnchoredPosition(bubbleHome_);
  messageAge_ = 0;
  if (fade) fade->setAlpha(0);
}

void RefusalNote::Update() {
  const float dt = Time::deltaTime();
  UpdateShake(dt);
  UpdateBubble(dt);
}

void RefusalNote::UpdateShake(float dt) {
  SceneObject* object = shaken_.get();
  if (!object) return;
  if (object->localRotation() != appliedRotation_) {
    shaken_ = nullptr;
    return;
  }
  shakeAge_ += dt;
  // Ending through StopShake puts the exact rest angle back instead of leaving the last swing. The
  // test also comes before the division, so a duration of zero never divides.
  if (shakeAge_ >= shakeSeconds) {
    StopShake();
    return;
  }
  const float t = shakeAge_ / shakeSeconds;
  // Three full swings that shrink evenly to nothing. With 7 degrees, the first peak comes at t =
  // 1/12, where the sine is 1 and the angle is 7 * 11/12, about 6.4 degrees from rest.
  appliedRotation_ = restRotation_ + shakeDegrees * std::sin(2 * kPi * kShakeSwings * t) * (1 - t);
  object->setLocalRotation(appliedRotation_);
}

void RefusalNote::UpdateBubble(float dt) {
  if (!showing()) return;
  messageAge_ += dt;
  if (messageAge_ >= messageSeconds) {
    bubble->object().SetActive(false);
    return;
  }
  const float left = messageSeconds - messageAge_;
  // The smallest of the three wins: at age 0.06 the fade-in gives 0.5, in mid-life the cap of 1
  // holds, and with 0.25 seconds left the fade-out gives 0.5.
  if (fade) fade->setAlpha(std::min({1.0f, messageAge_ / kFadeInSeconds, left / kFadeOutSeconds}));
  bubble->setAnchoredPosition(bubbleHome_ + Vec2{0, kRiseUnits * messageAge_ / messageSeconds});
}
