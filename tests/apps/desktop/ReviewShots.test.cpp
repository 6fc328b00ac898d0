// `tidyrush --review` on the game's own content under a virtual display: the
// screens and popups only, which is the quick part.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "platform/render/gl/Bitmap.h"

#ifdef TIDY_DESKTOP_PATH
namespace {
namespace fs = std::filesystem;

std::optional<Bitmap> Picture(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return Bitmap::Decode(std::string(std::istreambuf_iterator<char>(in), {}));
}

TEST(ReviewShotsTest, TheScreensAndPopupsArePicturedAtThePhonesSizeAndOnAContactSheet) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path dir = fs::path(TIDY_BINARY_DIR) / ("review-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The window is larger than the virtual display's default screen. Leaks of
  // the GL driver and D-Bus are theirs, not the game's.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " + std::to_string(5300 + ::getpid() % 4000) +
                              " -s '-screen 0 1920x1080x24' " + std::string(TIDY_DESKTOP_PATH) + " --review " +
                              dir.string() + " --review-only screens 2>&1";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("pictures to " + dir.string()), std::string::npos) << output;

  // Each reached its own way: the game's timing, taps on buttons, a popup opened by the game's operation, an advert card.
  std::map<std::string, Bitmap> shots;
  for (const char* name : {"splash", "home", "home-privacy-policy", "home-rate", "map", "room-hud", "popup-pause",
                           "advert-interstitial", "popup-win"}) {
    std::optional<Bitmap> shot = Picture(dir / (std::string(name) + ".png"));
    ASSERT_TRUE(shot) << name;
    EXPECT_EQ(shot->width, 1688) << name;
    EXPECT_EQ(shot->height, 780) << name;
    shots.emplace(name, std::move(*shot));
  }
  // Each picture is of its own frame, not the first or the last one again.
  EXPECT_NE(shots["splash"].pixels, shots["home"].pixels);
  EXPECT_NE(shots["home"].pixels, shots["home-privacy-policy"].pixels);
  EXPECT_NE(shots["room-hud"].pixels, shots["popup-pause"].pixels);
  EXPECT_FALSE(fs::exists(dir / "room-1-before.png")) << "the rooms were not asked for";

  const std::optional<Bitmap> sheet = Picture(dir / "contact-sheet.png");
  ASSERT_TRUE(sheet);
  EXPECT_GT(sheet->width, 1688);
  EXPECT_GT(sheet->height, 780);
  fs::remove_all(dir);
}
}  // namespace
#endif
