// tidyrush-monkey: a random player for the whole game, with the game's
// invariants checked after every gesture.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

#include "apps/monkey/Monkey.h"

namespace {
const char* kUsage = "usage: tidyrush-monkey [--events N] [--seconds S] [--seed N] [--content DIR]\n"
    "                       [--trace FROM_EVENT]\n";

// Reads flags strictly in pairs of name and value; nullopt means the command line is unusable.
std::optional<MonkeyOptions> Parse(int argc, char** argv) {
  MonkeyOptions o;
#ifdef TIDY_DEFAULT_CONTENT_DIR
  o.contentDir = TIDY_DEFAULT_CONTENT_DIR;
#endif
  // Tells a given count from the default one: "--seconds 60" lifts the event limit, while
  // "--seconds 60 --events 500" keeps 500.
  bool eventsGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // No flag stands alone, so one in last place is refused here, whatever its name.
    if (i + 1 >= argc) return std::nullopt;
    const char* v = argv[++i];
    char* end = nullptr;
    if (flag == "--content") {
      o.contentDir = v;
      continue;
    }
    if (flag == "--seconds") {
      o.seconds = std::strtod(v, &end);
      // Text left after the number, an empty value and a limit of zero or less are refused.
      if (*end || !*v || o.seconds <= 0) return std::nullopt;
      continue;
    }
    // The number is read before the name is known: "--other 3" passes this step and is refused in
    // the last branch.
    const long long number = std::strtoll(v, &end, 10);
    if (*end || !*v || number < 0) return std::nullopt;
    if (flag == "--events") {
      o.events = number;
      eventsGiven = true;
    } else if (flag == "--trace") {
      o.traceFrom = number;
    } else if (flag == "--seed") {
      o.seed = static_cast<std::uint64_t>(number);
    } else {
      return std::nullopt;
    }
  }
  // A time limit alone runs until the time is up.
  if (o.seconds > 0 && !eventsGiven) o.events = std::numeric_limits<long long>::max();
  return o;
}
}  // namespace

int main(int argc, char** argv) {
  const auto options = Parse(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    // Exit code 2 marks a bad command line; otherwise the code is what Run returns.
    return 2;
  }
  Monkey monkey(*options, std::cout);
  return monkey.Run();
}
