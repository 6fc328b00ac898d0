// tidyrush-sim: the game headless, driven by a script.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "apps/sim/ScriptRunner.h"
#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/core/Log.h"

namespace {
const char* kUsage =
    "usage: tidyrush-sim [--content DIR] [--store FILE] [--seed N] [--screen WxH]\n"
    "                    [--now YYYY-MM-DDTHH:MM:SS] [--scene NAME] [--script FILE|-] [--verbose]\n";

struct Arguments {
  HeadlessOptions options;
  std::string scene;
  std::string script;
  bool verbose = false;
};

std::optional<Arguments> Parse(int argc, char** argv) {
  Arguments a;
#ifdef TIDY_DEFAULT_CONTENT_DIR
  a.options.contentDir = TIDY_DEFAULT_CONTENT_DIR;
#endif
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (flag == "--verbose") {
      a.verbose = true;
      continue;
    }
    if (flag != "--content" && flag != "--store" && flag != "--seed" && flag != "--screen" && flag != "--now" &&
        flag != "--scene" && flag != "--script") {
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
      char* end = nullptr;
      a.options.seed = std::strtoull(v, &end, 10);
      if (*end || !*v) return std::fprintf(stderr, "--seed takes a whole number\n"), std::nullopt;
    } else if (flag == "--screen") {
      int w = 0, h = 0, n = 0;
      if (std::sscanf(v, "%dx%d%n", &w, &h, &n) != 2 || v[n] || w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return std::fprintf(stderr, "--screen takes WIDTHxHEIGHT\n"), std::nullopt;
      a.options.width = w;
      a.options.height = h;
    } else if (flag == "--now") {
      auto t = DateTime::ParseIso(v);
      if (!t) return std::fprintf(stderr, "--now takes YYYY-MM-DDTHH:MM:SS\n"), std::nullopt;
      a.options.now = *t;
    }
  }
  return a;
}
}  // namespace

int main(int argc, char** argv) {
  auto args = Parse(argc, argv);
  if (!args) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (args->script.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  Log::SetEcho(args->verbose);
  HeadlessRuntime runtime(args->options);
  if (!args->scene.empty() && !runtime.LoadScene(args->scene)) {
    std::fprintf(stderr, "scene '%s' could not be loaded\n", args->scene.c_str());
    return 2;
  }
  ScriptRunner runner(runtime, std::cout, std::cerr);
  if (args->script == "-") return runner.Run(std::cin);
  std::ifstream file(args->script);
  if (!file) {
    std::fprintf(stderr, "cannot read the script '%s'\n", args->script.c_str());
    return 2;
  }
  return runner.Run(file);
}
