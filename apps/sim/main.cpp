// tidyrush-sim: the game headless, driven by a script, by the bot, or checking its content.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "apps/sim/AutoplayRun.h"
#include "apps/sim/ContentCheckRun.h"
#include "apps/sim/ScriptRunner.h"
#include "game/state/GameData.h"
#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/core/Log.h"

namespace {
// Turns the command line into one run of the headless game and the run's result into the exit
// code. Parse fills an Arguments and settles which of three modes runs; main then answers help,
// sets the log echo and, for the content check, passes on the options without building a runtime.
// The other two modes share one HeadlessRuntime: the bot plays on it, or a ScriptRunner takes its
// lines from a file's text or from standard input. A refused command line, an unreadable script or
// a scene that does not load ends with 2, the value of ScriptRunner's ScriptError.
const char* kUsage =
    "usage: tidyrush-sim [--content DIR] [--store FILE] [--seed N] [--screen WxH]\n"
    "                    [--now YYYY-MM-DDTHH:MM:SS] [--verbose]\n"
    "                    (--script FILE|- [--scene NAME] | --autoplay [--rooms A-B] [--soak N] | --check-content)\n"
    "\n"
    "  --script FILE|-   run a script of commands (see README), from a file or standard input\n"
    "  --scene NAME      load this scene before the script's first line\n"
    "  --autoplay        play from the splash screen with touches alone: the prompts, the map, then the\n"
    "                    rooms A to B (default 1-8), printing 'room N: T/T tasks, S s left' for each;\n"
    "                    exit 0 only when every room was won. The seed also draws the bot's task order.\n"
    "  --rooms A-B       the rooms to play, 1 <= A <= B <= 8; locked rooms before A are won first, quietly\n"
    "  --soak N          play N rooms in one run, cycling through the rooms and back to the map between\n"
    "                    them; print the heap in use after the 10th room and at the end, and fail if it\n"
    "                    grew by 1 MB or more\n"
    "  --check-content   load every scene and template, resolve every reference, sprite, sound and anchor,\n"
    "                    check every room's objects and places, print one line per problem; exit 0 only\n"
    "                    when there is none\n"
    "  --verbose         echo the game's log\n";

// Far above any script a person or a test writes, and a bound on what a wrong
// path can make the simulator read.
constexpr std::size_t kMaxScriptBytes = 16 << 20;

// A script file's text; nothing, with a line on standard error, for anything
// but a regular file (a folder, a device, a pipe by name) or a text over the
// limit. A folder read as an empty script and passed. Standard input ("-") is
// not read here: it is run line by line as it comes, so a program on the
// other end of a pipe can drive a live game.
std::optional<std::string> ReadScript(const std::string& path) {
  // With an error_code the check answers false instead of throwing, so a missing path gets the
  // same message as a folder.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    std::fprintf(stderr, "the script '%s' is not a file\n", path.c_str());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read the script '%s'\n", path.c_str());
    return std::nullopt;
  }
  std::string text;
  char chunk[1 << 16];
  // The size is tested before each read, so the text can pass the limit by at most one 64 KB
  // chunk, and that overshoot tells a file that is too large from one of exactly 16 MB. The last,
  // short read fails the stream, but gcount still holds its bytes, so they are kept.
  while (text.size() <= kMaxScriptBytes && in.read(chunk, sizeof chunk).gcount() > 0)
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  // Reaching the end sets only eofbit and failbit; badbit means the read itself broke and the text
  // may be cut short.
  if (in.bad()) {
    std::fprintf(stderr, "cannot read the script '%s'\n", path.c_str());
    return std::nullopt;
  }
  if (text.size() > kMaxScriptBytes) {
    std::fprintf(stderr, "the script '%s' is larger than %zu MB\n", path.c_str(), kMaxScriptBytes >> 20);
    return std::nullopt;
  }
  return text;
}

// What Parse hands to main. An empty script means that mode was not asked for, and "-" means
// standard input. roomsGiven is kept apart because a range equal to the default could not show
// that --rooms was there.
struct Arguments {
  HeadlessOptions options;
  std::string scene;
  std::string script;
  bool autoplay = false;
  bool checkContent = false;
  bool help = false;
  AutoplayOptions play;
  bool roomsGiven = false;
  bool verbose = false;
};

// Takes the whole text as a decimal from 0 to 1000000, or gives nothing. strtol clamps a number
// too long for it, which the upper bound then refuses, so the cast to int always fits; "12x" is
// refused because parsing stops at the x.
std::optional<int> WholeNumber(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (!*text || *end || value < 0 || value > 1000000) return std::nullopt;
  return static_cast<int>(value);
}

// Reads the flags left to right and checks how they combine only after the last one, so their
// order is free and a repeated flag keeps its last value. When it returns nothing the reason is
// already on standard error, and main adds the usage.
std::optional<Arguments> Parse(int argc, char** argv) {
  Arguments a;
#ifdef TIDY_DEFAULT_CONTENT_DIR
  a.options.contentDir = TIDY_DEFAULT_CONTENT_DIR;
#endif
  auto refuse = [](const char* message) -> std::optional<Arguments> {
    std::fprintf(stderr, "%s\n", message);
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Moves i on, so the value is not read as a flag in the next round. A value may begin with a
    // dash, which "--script -" needs.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (flag == "--verbose" || flag == "--autoplay" || flag == "--check-content" || flag == "--help" || flag == "-h") {
      // Or-ing keeps what an earlier flag set; a plain assignment would clear --verbose as soon as
      // --autoplay followed it.
      a.verbose |= flag == "--verbose";
      a.autoplay |= flag == "--autoplay";
      a.checkContent |= flag == "--check-content";
      a.help |= flag == "--help" || flag == "-h";
      continue;
    }
    // A new flag with a value must be named here as well as in the chain below, or it is refused
    // as unknown.
    if (flag != "--content" && flag != "--store" && flag != "--seed" && flag != "--screen" && flag != "--now" &&
        flag != "--scene" && flag != "--script" && flag != "--rooms" && flag != "--soak") {
      std::fprintf(stderr, "unknown option '%s'\n", flag.c_str());
      return std::nullopt;
    }
    if (!(v = value())) {
      std::fprintf(stderr, "%s needs a value\n", flag.c_str());
      return std::nullopt;
    }
    if (flag == "--content") a.options.contentDir = v;
    else if (flag == "--store") a.options.storeFile = v;
    else if (flag == "--scene") a.scene = v;
    else if (flag == "--script") a.script = v;
    else if (flag == "--seed") {
      // Strict: strtoull took 18446744073709551616 silently as the largest seed.
      const char* end = v + std::strlen(v);
      const auto [stop, error] = std::from_chars(v, end, a.options.seed);
      if (error != std::errc() || stop != end || stop == v)
        return refuse("--seed takes a whole number from 0 to 18446744073709551615");
    } else if (flag == "--screen") {
      int w = 0, h = 0, n = 0;
      // %n stores how many characters were read and is not counted in the result. "800x600" gives
      // 2 and n = 7, where the text ends; "800x600px" leaves a 'p' at v[7] and is refused.
      if (std::sscanf(v, "%dx%d%n", &w, &h, &n) != 2 || v[n] || w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return refuse("--screen takes WIDTHxHEIGHT");
      a.options.width = w;
      a.options.height = h;
    } else if (flag == "--now") {
      auto t = DateTime::ParseIso(v);
      if (!t) return refuse("--now takes YYYY-MM-DDTHH:MM:SS");
      a.options.now = *t;
    } else if (flag == "--rooms") {
      int first = 0, last = 0, n = 0;
      // The three comparisons together keep both ends within 1 to kRoomCount; "3-3" is a valid
      // range of one room.
      if (std::sscanf(v, "%d-%d%n", &first, &last, &n) != 2 || v[n] || first < 1 || last > GameData::kRoomCount || first > last)
        return refuse("--rooms takes A-B with 1 <= A <= B <= 8");
      a.play.firstRoom = first;
      a.play.lastRoom = last;
      a.roomsGiven = true;
    } else if (flag == "--soak") {
      const auto rooms = WholeNumber(v);
      // With zero refused, the soakRooms > 0 test after the loop catches each --soak that was
      // accepted.
      if (!rooms || *rooms < 1) return refuse("--soak takes a number of rooms, at least 1");
      a.play.soakRooms = *rooms;
    }
  }
  // Returns before the mode checks, so --help works with no mode chosen.
  if (a.help) return a;
  if (!a.autoplay && (a.roomsGiven || a.play.soakRooms > 0)) return refuse("--rooms and --soak go with --autoplay");
  // Each bool counts as 0 or 1: no mode adds up to 0 and --autoplay with --script to 2, and both
  // are refused.
  if (a.autoplay + a.checkContent + !a.script.empty() != 1)
    return refuse("choose one of --script, --autoplay and --check-content");
  if (!a.scene.empty() && a.script.empty()) return refuse("--scene goes with --script");
  // Copied after the loop, so --seed counts wherever it stands.
  a.play.seed = a.options.seed;
  return a;
}
}  // namespace

int main(int argc, char** argv) {
  auto args = Parse(argc, argv);
  if (!args) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (args->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Log::SetEcho(args->verbose);
  if (args->checkContent) return ContentCheckRun::Run(args->options, std::cout);
  const bool fromInput = args->script == "-";
  std::optional<std::string> script;
  // Read before the runtime is built, so a bad path ends the run early.
  if (!args->script.empty() && !fromInput && !(script = ReadScript(args->script))) return 2;
  HeadlessRuntime runtime(args->options);
  if (args->autoplay) return AutoplayRun(runtime, std::cout, std::cerr).Run(args->play);
  if (!args->scene.empty() && !runtime.LoadScene(args->scene)) {
    std::fprintf(stderr, "scene '%s' could not be loaded\n", args->scene.c_str());
    return 2;
  }
  ScriptRunner runner(runtime, std::cout, std::cerr);
  if (fromInput) return runner.Run(std::cin);
  // The script holds text here: standard input and autoplay have already returned, and a failed
  // read ended main above.
  std::istringstream lines(*script);
  return runner.Run(lines);
}
