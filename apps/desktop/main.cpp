// tidyrush: the game in a desktop window.
#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "apps/desktop/ReviewShots.h"
#include "platform/backends/desktop/DesktopGame.h"

namespace {
const char* kUsage =
    "usage: tidyrush [--content DIR] [--pack DIR] [--font FILE] [--store FILE] [--size WxH]\n"
    "                [--scene NAME] [--room N] [--screenshot FILE [--frames N]] [--pixel-ratio R]\n"
    "       tidyrush --review DIR [--review-only screens|rooms] [--content DIR] [--pack DIR] [--font FILE]\n"
    "  --review writes pictures of every screen, popup and room, and a contact sheet of them, to DIR.\n";

// review stays empty unless --review is given, and main takes that emptiness as the sign to play
// the game instead of taking pictures.
struct Command {
  DesktopOptions options;
  std::filesystem::path review;
  ReviewShots::Parts parts;
};

// from_chars skips no blanks, takes no plus sign and stops at the first character that is no
// digit, so the text counts only when it was read to its end: "12" gives 12, while "12a" and ""
// give nothing. A number too large for an int comes back as an error and is refused too.
std::optional<int> WholeNumber(std::string_view text, int min, int max) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

// Returns the command, or the exit status when the program is to stop here.
std::optional<Command> Parse(int argc, char** argv, int& status) {
  Command command;
  DesktopOptions& o = command.options;
  o.contentDir = TIDY_DEFAULT_CONTENT_DIR;
  o.packDir = TIDY_DEFAULT_PACK_DIR;
  // Status 2 marks a bad command line; handing back nullopt lets the option branches refuse a
  // value in one return.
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
    // Past the help flags every option takes a value, so one check serves them all and the loop
    // steps over two arguments at a time. The value may itself begin with dashes: "--font --help"
    // names a font file.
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
      // Any whole number: one that names no room opens the map with an error line, as ?room=N does.
      o.room = WholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      if (!o.room) return fail("--room takes a room number");
    } else if (flag == "--frames") {
      const std::optional<int> frames = WholeNumber(value, 1, 100000);
      if (!frames) return fail("--frames takes a number of frames");
      o.frames = *frames;
    } else if (flag == "--review") {
      command.review = value;
    } else if (flag == "--review-only") {
      if (value != "screens" && value != "rooms") return fail("--review-only takes screens or rooms");
      command.parts.screens = value == "screens";
      command.parts.rooms = value == "rooms";
    } else if (flag == "--pixel-ratio") {
      char* end = nullptr;
      const std::string text(value);
      o.pixelRatio = std::strtof(text.c_str(), &end);
      // The range test is written as a negation so that NaN, which strtof accepts, fails it too.
      // An empty value passes the first test but reads as 0, below the range.
      if (end != text.c_str() + text.size() || !(o.pixelRatio >= 0.25f && o.pixelRatio <= 8.0f))
        return fail("--pixel-ratio takes a number from 0.25 to 8");
    } else if (flag == "--size") {
      const std::size_t x = value.find('x');
      // Without an 'x', substr takes the whole text as the width and the height stays empty, so
      // "800" is refused while "844x390" gives 844 and 390.
      const auto w = WholeNumber(value.substr(0, x), 1, 16384);
      const auto h = x == std::string_view::npos ? std::nullopt : WholeNumber(value.substr(x + 1), 1, 16384);
      if (!w || !h) return fail("--size takes WIDTHxHEIGHT");
      o.width = *w;
      o.height = *h;
    } else {
      return fail("unknown option '" + std::string(flag) + "'");
    }
  }
  // Done after the loop, so that these settings win over --size, --scene and --room wherever those
  // stand on the command line.
  if (!command.review.empty()) {
    // A phone in landscape: 844 x 390 points at two pixels a point.
    o.width = ReviewShots::kPhoneWidth;
    o.height = ReviewShots::kPhoneHeight;
    // --pixel-ratio refuses 0, so a 0 here means that the option was not given.
    if (o.pixelRatio == 0) o.pixelRatio = 2;
    o.unattended = true;
    o.scene = "Splash";
    o.room.reset();
  }
  return command;
}
}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  std::optional<Command> command = Parse(argc, argv, status);
  if (!command) return status;
  // Only the options are moved out; review and parts are still read below.
  DesktopGame game(std::move(command->options));
  if (command->review.empty()) return game.Run();
  if (!game.Boot()) return 1;
  ReviewShots shots(game, command->review, command->parts);
  return shots.Run();
}
