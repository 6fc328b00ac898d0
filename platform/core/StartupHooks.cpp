/*
 * Collects startup callbacks and runs them in the order they were added.
 */
#include "platform/core/StartupHooks.h"

#include <utility>
#include <vector>

namespace {
// Built on first use, so static initialisers in other files can add hooks early.
std::vector<std::pair<std::string, std::function<void()>>>& Hooks() {
  static std::vector<std::pair<std::string, std::function<void()>>> hooks;
  return hooks;
}
}  // namespace

void StartupHooks::Add(std::string name, std::function<void()> hook) {
  Hooks().emplace_back(std::move(name), std::move(hook));
}

void StartupHooks::RunAll() {
  for (auto& [name, hook] : Hooks()) hook();
}
