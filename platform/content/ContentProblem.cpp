/*
 * Turns collected faults into log lines. LogAll goes through Lines and Lines through Distinct, so
 * repeats are dropped before any text is made.
 */
#include "platform/content/ContentProblem.h"

#include <algorithm>

#include "platform/core/Log.h"

std::string ContentProblem::Line() const {
  std::string line = file + ": ";
  if (!objectPath.empty()) line += objectPath + ": ";
  if (!field.empty()) line += field + ": ";
  return line + message;
}

std::vector<ContentProblem> ContentProblem::Distinct(const std::vector<ContentProblem>& problems) {
  std::vector<ContentProblem> distinct;
  for (const ContentProblem& p : problems)
    if (std::find(distinct.begin(), distinct.end(), p) == distinct.end()) distinct.push_back(p);
  return distinct;
}

std::vector<std::string> ContentProblem::Lines(const std::vector<ContentProblem>& problems) {
  std::vector<std::string> lines;
  for (const ContentProblem& p : Distinct(problems)) lines.push_back(p.Line());
  return lines;
}

void ContentProblem::LogAll(const std::vector<ContentProblem>& problems) {
  for (const std::string& line : Lines(problems)) Log::Error(line);
}
