#pragma once
// The simulator's --check-content: the engine's check of every scene and
// template, then the game's own audit of the rooms, one line per problem.
#include <iosfwd>

struct HeadlessOptions;

class ContentCheckRun {
 public:
  // 0 when the content has no problem, 1 otherwise.
  static int Run(const HeadlessOptions& options, std::ostream& out);
};
