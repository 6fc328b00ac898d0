/*
 * Runs the room audit with the given options, prints one line per problem and a closing total, and
 * returns an exit code that depends only on whether the list is empty.
 */
#include "apps/sim/ContentCheckRun.h"

#include <ostream>

#include "apps/bot/RoomContentAudit.h"
#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/content/ContentProblem.h"

int ContentCheckRun::Run(const HeadlessOptions& options, std::ostream& out) {
  const std::vector<std::string> lines = ContentProblem::Lines(RoomContentAudit::Run(options));
  for (const std::string& line : lines) out << line << "\n";
  out << (lines.empty() ? "content: no problems" : "content: " + std::to_string(lines.size()) + " problems")
      << std::endl;
  return lines.empty() ? 0 : 1;
}
