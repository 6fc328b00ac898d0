#pragma once
// One fault found in content, shown as one log line:
//   "<file>: <object path>: <field>: <message>"
// Faults of a whole file leave out the object path and field
// ("Scenes/Home.json: invalid JSON at line 3, column 1: ...").
#include <string>
#include <vector>

struct ContentProblem {
  std::string file;
  std::string objectPath;
  std::string field;
  std::string message;

  std::string Line() const;
  bool operator==(const ContentProblem&) const = default;

  // A template instanced several times reports its faults at every instance:
  // these keep the first of each, in the order found.
  static std::vector<ContentProblem> Distinct(const std::vector<ContentProblem>& problems);
  static std::vector<std::string> Lines(const std::vector<ContentProblem>& problems);
  static void LogAll(const std::vector<ContentProblem>& problems);
};
