#pragma once
// The remote side of the remote configuration: the values a fetch receives.
//
// They come from "remote-config.json" in the content folder (served with the
// game on the web, read from disk natively), read afresh by every fetch that
// reaches the server; values set by tests and the simulator lie over them.
// The file is one object of key to value; texts are taken as they stand,
// true/false and numbers as their JSON text:
//
//   { "is_interstitial_show": "true" }
//
// A missing file is an empty server. A file that is not such an object fails
// the fetch with a warning line saying why.
#include <map>
#include <optional>
#include <string>

#include "platform/core/Statics.h"

class RemoteConfigServer {
 public:
  static constexpr const char* kFile = "remote-config.json";

  // How the server answers the next fetches that reach it.
  enum class Answer { Ok, Fail, Throttled, Cancel };
  static inline Answer answer = Answer::Ok;

  static void SetValue(const std::string& key, std::string value);
  // The server's values now, or nothing when its file is broken.
  static std::optional<std::map<std::string, std::string>> Read();

  static const char* AnswerName(Answer answer);
  static std::optional<Answer> AnswerNamed(const std::string& name);
  static void Reset();

 private:
  static inline std::map<std::string, std::string> setValues_;
};

template <>
struct StaticValue<RemoteConfigServer::Answer> {
  static constexpr bool kWritable = true;
  static nlohmann::json ToJson(RemoteConfigServer::Answer v) { return RemoteConfigServer::AnswerName(v); }
  static bool Parse(const std::string& text, RemoteConfigServer::Answer& out) {
    auto answer = RemoteConfigServer::AnswerNamed(text);
    if (!answer) return false;
    out = *answer;
    return true;
  }
};
