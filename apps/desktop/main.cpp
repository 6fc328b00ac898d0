// tidyrush: the game in a desktop window.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backends/desktop/DesktopGame.h"

namespace {
const char* kUsage =
    "usage: tidyrush [--content DIR] [--pack DIR] [--font FILE] [--store FILE] [--size WxH]\n"
    "                [--scene NAME] [--room N] [--screenshot FILE [--frames N]]\n";

std::optional<int> WholeNumber(std::string_view text, int min, int max) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

// Returns the options, or the exit status when the program is to stop here.
std::optional<DesktopOptions> Parse(int argc, char** argv, int& status) {
  DesktopOptions o;
  o.contentDir = TIDY_DEFAULT_CONTENT_DIR;
  o.packDir = TIDY_DEFAULT_PACK_DIR;
  auto fail = [&](const std::string& message) {
    std::fprintf(stderr, "%s\n%s", message.c_str(), kUsage);
    status = 2;
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      std::fputs(kUsage, stdout);
      status = 0;
      return std::nullopt;
    }
    if (i + 1 >= argc) return fail(std::string(flag) + " needs a value");
    const std::string_view value = argv[++i];
    if (flag == "--content") {
      o.contentDir = value;
    } else if (flag == "--pack") {
      o.packDir = value;
    } else if (flag == "--font") {
      o.fontFile = value;
    } else if (flag == "--store") {
      o.storeFile = value;
    } else if (flag == "--scene") {
      o.scene = value;
    } else if (flag == "--screenshot") {
      o.screenshot = value;
    } else if (flag == "--room") {
      o.room = WholeNumber(value, 1, 1000);
      if (!o.room) return fail("--room takes a room number");
    } else if (flag == "--frames") {
      const std::optional<int> frames = WholeNumber(value, 1, 100000);
      if (!frames) return fail("--frames takes a number of frames");
      o.frames = *frames;
    } else if (flag == "--size") {
      const std::size_t x = value.find('x');
      const auto w = WholeNumber(value.substr(0, x), 1, 16384);
      const auto h = x == std::string_view::npos ? std::nullopt : WholeNumber(value.substr(x + 1), 1, 16384);
      if (!w || !h) return fail("--size takes WIDTHxHEIGHT");
      o.width = *w;
      o.height = *h;
    } else {
      return fail("unknown option '" + std::string(flag) + "'");
    }
  }
  return o;
}
}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  std::optional<DesktopOptions> options = Parse(argc, argv, status);
  if (!options) return status;
  DesktopGame game(std::move(*options));
  return game.Run();
}
