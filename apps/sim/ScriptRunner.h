#pragma once
// Runs a simulator script line by line against a headless game. Each command
// is one line: a word and its arguments; '#' starts a comment line.
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backends/common/StateDump.h"

class HeadlessRuntime;

class ScriptRunner {
 public:
  enum Outcome { Passed = 0, ExpectationFailed = 1, ScriptError = 2 };

  ScriptRunner(HeadlessRuntime& runtime, std::ostream& out, std::ostream& err);
  Outcome Run(std::istream& script);

  using Arguments = std::vector<std::string>;
  // A command returns an error message for a malformed line, or "" when done.
  using Command = std::function<std::string(const Arguments&)>;
  void AddCommand(const std::string& word, Command command);

 private:
  std::string Expect(const Arguments& args);
  // The application going to the background, coming back and quitting, as a
  // phone runs it: the game's hooks and the store's saves.
  std::string Pause(const Arguments& args);
  std::string Resume(const Arguments& args);
  std::string Quit(const Arguments& args);
  std::string Dump(const Arguments& args);
  std::optional<nlohmann::json> ObjectValue(const std::string& word, std::string& error);

  HeadlessRuntime& runtime_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Command> commands_;
  StateDump dump_;
  int lineNumber_ = 0;
  std::string line_;
  bool expectationFailed_ = false;
  bool inBackground_ = false;
  bool quit_ = false;
};
