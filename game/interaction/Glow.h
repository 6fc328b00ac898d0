#pragma once
// The highlight on the room's "GLOW" object: it follows the object being
// handled and hides as soon as there is none, or that object is gone.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Image;
class SceneObject;

class Glow : public Behaviour {
 public:
  Ref<SceneObject> ActiveItem;

  void Start() override;
  void LateUpdate() override;

 private:
  Ref<Image> imgGlow;
};
