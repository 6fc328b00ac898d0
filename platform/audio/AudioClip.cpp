/*
 * Turns a sound path from content into a clip by looking up its length in the manifest; a failure
 * comes back as a message and leaves the field as it was.
 */
#include "platform/audio/AudioClip.h"

#include "platform/content/ResourceStore.h"

FieldError FieldTraits<AudioClipRef>::Bind(AudioClipRef& f, const nlohmann::json& j, FieldContext& ctx) {
  if (j.is_null()) return f = nullptr, FieldError{};
  if (!j.is_string()) return "expected a sound path";
  const std::string path = j.get<std::string>();
  std::vector<ContentProblem> problems;
  const std::shared_ptr<const nlohmann::json> manifest = ctx.Resources().ReadDocumentCached(AudioClip::kManifest, problems);
  if (!manifest) return problems.front().Line();
  if (!manifest->is_object() || !manifest->contains(path)) return "no sound '" + path + "'";
  const auto& entry = (*manifest)[path];
  // The type is tested before get<float>, which throws on a text such as "0.12". A length of 0
  // passes.
  const bool hasLength = entry.is_object() && entry.contains("length") && entry["length"].is_number() &&
                         entry["length"].get<float>() >= 0;
  if (!hasLength)
    return "sound '" + path + "' has no length in " + AudioClip::kManifest;
  f = std::make_shared<AudioClip>(path, entry["length"].get<float>());
  return {};
}
