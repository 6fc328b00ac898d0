#pragma once
// One remote configuration value: its text, where it came from, and its
// reading as a boolean. "1", "true", "t", "yes", "y", "on" read as true;
// "0", "false", "f", "no", "n", "off" and "" as false, letters in either
// case; any other text has no boolean reading.
#include <optional>
#include <string>

class RemoteConfigValue {
 public:
  // Static: the service holds no value for the key (the text is empty).
  enum class Source { Static, Default, Remote };

  RemoteConfigValue() = default;
  RemoteConfigValue(std::string text, Source source) : text_(std::move(text)), source_(source) {}

  const std::string& StringValue() const { return text_; }
  std::optional<bool> BooleanValue() const;
  Source source() const { return source_; }

 private:
  std::string text_;
  Source source_ = Source::Static;
};
