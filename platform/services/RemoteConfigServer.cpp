/*
 * Builds the map of values that a fetch receives. Read takes the content file's text, has
 * ParseDocument turn it into strings, and lays the values from SetValue on top. The answer table
 * serves both directions of naming, so that Statics can show and set the answer as text. Reset
 * clears the set values and leaves the answer alone.
 */
#include "platform/services/RemoteConfigServer.h"

#include <array>
#include <utility>

#include "platform/content/ContentSource.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Log.h"

namespace {
constexpr std::array<std::pair<RemoteConfigServer::Answer, const char*>, 4> kAnswers{{
    {RemoteConfigServer::Answer::Ok, "ok"},
    {RemoteConfigServer::Answer::Fail, "fail"},
    {RemoteConfigServer::Answer::Throttled, "throttled"},
    {RemoteConfigServer::Answer::Cancel, "cancel"},
}};

const StaticsRegistrar kRemoteConfigServerStatics([] {
  Statics::Register("RemoteConfigServer.answer", RemoteConfigServer::answer);
  Statics::RegisterReset("RemoteConfigServer.values", RemoteConfigServer::Reset);
});

std::optional<std::map<std::string, std::string>> ParseDocument(const std::string& text) {
  auto fail = [](const std::string& why) {
    Log::Warning(std::string(RemoteConfigServer::kFile) + ": " + why);
    return std::nullopt;
  };
  // The false turns exceptions off; bad JSON comes back as a discarded value, which the next check
  // catches.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("expected an object of key to value");
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : doc.items()) {
    // A text "5" and a number 5 both become 5 without quotes. A null, list or object fails the
    // whole document, so no partial set of values is returned.
    if (value.is_string())
      values[key] = value.get<std::string>();
    else if (value.is_boolean() || value.is_number())
      values[key] = value.dump();
    else
      return fail(key + ": expected a text, true/false or a number");
  }
  return values;
}
}  // namespace

void RemoteConfigServer::SetValue(const std::string& key, std::string value) { setValues_[key] = std::move(value); }

std::optional<std::map<std::string, std::string>> RemoteConfigServer::Read() {
  std::map<std::string, std::string> values;
  // With no current store, or no text for the file, the map starts empty and the read still
  // succeeds.
  if (ResourceStore::HasCurrent())
    if (auto text = ResourceStore::Current().source().ReadText(kFile)) {
      auto document = ParseDocument(*text);
      if (!document) return std::nullopt;
      values = std::move(*document);
    }
  // Applied last so that set values win over the file: "a" set to "2" hides "a": "1". A broken
  // file has already returned by now, whatever was set.
  for (const auto& [key, value] : setValues_) values[key] = value;
  return values;
}

const char* RemoteConfigServer::AnswerName(Answer answer) {
  for (auto [value, name] : kAnswers)
    if (value == answer) return name;
  return "ok";
}

std::optional<RemoteConfigServer::Answer> RemoteConfigServer::AnswerNamed(const std::string& name) {
  for (auto [value, text] : kAnswers)
    if (name == text) return value;
  return std::nullopt;
}

void RemoteConfigServer::Reset() { setValues_.clear(); }
