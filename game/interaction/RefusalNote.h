#pragma once
// Tells the player why a touch was refused: the error sound, a short shake of
// the refused object and, when there is something the player can do about it,
// a few words in a bubble beside the object that rise and fade. One note lives
// on each screen's canvas (Prefabs/RefusalNote); where there is none a refusal
// is only heard.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec.h"

class CanvasGroup;
class RectTransform;
class SceneObject;
class Text;

class RefusalNote : public Behaviour {
 public:
  static inline Ref<RefusalNote> instance;

  // The one call for every refusal; an empty message only shakes.
  static void Refuse(SceneObject& refused, const std::string& message = {});

  // The bubble (hidden between messages), its text and its fading group.
  Ref<RectTransform> bubble;
  Ref<Text> label;
  Ref<CanvasGroup> fade;
  float shakeSeconds = 0.4f;
  float shakeDegrees = 7;
  float messageSeconds = 2.2f;
  // Canvas units between the refused object's edge and the bubble.
  float gap = 24;

  void Awake() override;
  void Update() override;

  bool showing() const;
  std::string message() const;
  SceneObject* shaken() const { return shaken_.get(); }

 private:
  void Shake(SceneObject& refused);
  void Show(SceneObject& refused, const std::string& message);
  void StopShake();
  void UpdateShake(float dt);
  void UpdateBubble(float dt);

  Ref<SceneObject> shaken_;
  float restRotation_ = 0;
  float appliedRotation_ = 0;
  float shakeAge_ = 0;
  float messageAge_ = 0;
  Vec2 bubbleHome_{};
};
