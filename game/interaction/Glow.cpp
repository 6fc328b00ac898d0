/*
 * Moves the highlight onto the referenced object in LateUpdate and shows its image only while that
 * reference resolves; without an image it does nothing.
 */
#include "game/interaction/Glow.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

TIDY_REGISTER_COMPONENT(Glow, t) { t.Field("ActiveItem", &Glow::ActiveItem); }

void Glow::Start() { imgGlow = GetComponent<Image>(); }

void Glow::LateUpdate() {
  Image* image = imgGlow.get();
  if (!image) return;
  SceneObject* item = ActiveItem.get();
  image->setEnabled(item != nullptr);
  if (item) object().setPosition(item->position());
}
