/*
 * Binds a sprite field from JSON: null clears it, and a path is looked up in the store's sprites.
 */
#include "platform/content/ResourceStore.h"
#include "platform/render/Sprite.h"

FieldError FieldTraits<SpriteRef>::Bind(SpriteRef& f, const nlohmann::json& j, FieldContext& ctx) {
  if (j.is_null()) return f = nullptr, FieldError{};
  if (!j.is_string()) return "expected a sprite path";
  const std::string& path = j.get_ref<const std::string&>();
  if (SpriteRef sprite = ctx.Resources().FindSprite(path)) {
    f = std::move(sprite);
    return {};
  }
  // Reached only after a failed lookup; the path check just picks the message.
  if (!ResourceStore::IsSafePath(path)) return "unsafe resource path '" + path + "'";
  return "no sprite '" + path + "'";
}
