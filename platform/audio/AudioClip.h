#pragma once
// A sound the game can play: its resource path and how long it lasts. The
// samples are the audio backend's business; it finds them by the path. The
// clips of the content are listed in "sounds.json" by resource path:
//
//   { "Sounds/ButtonClick": { "length": 0.12 }, "Music/Gameplay": { "length": 64.0 } }
//
// Entries may carry more keys for the backend; a clip needs its length in seconds.
#include <memory>
#include <string>

#include "platform/core/FieldTraits.h"

class AudioClip {
 public:
  static constexpr const char* kManifest = "sounds.json";

  AudioClip(std::string name, float lengthSeconds) : name_(std::move(name)), length_(lengthSeconds) {}

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  // Whether a voice that does not loop has played out after `seconds`. Lengths
  // are single precision, so the last microsecond counts as the end.
  bool EndedAfter(double seconds) const { return seconds + 1e-6 >= length_; }

 private:
  std::string name_;
  float length_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Clip fields are resource paths in content ("Sounds/ButtonClick"), or null.
template <>
struct FieldTraits<AudioClipRef> {
  static FieldError Bind(AudioClipRef& f, const nlohmann::json& j, FieldContext& ctx);
  static nlohmann::json ToJson(const AudioClipRef& f) { return f ? nlohmann::json(f->name()) : nullptr; }
};
