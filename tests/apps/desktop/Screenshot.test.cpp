// The desktop game as `tidyrush --screenshot` runs it under a virtual display:
// a small scene drawn natively and read back from its PNG.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/gl/Bitmap.h"

#ifdef TIDY_DESKTOP_PATH
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// How the program ended and what it printed, with its error stream merged in. An exit code of -1
// means it did not end by a normal exit.
struct ProcessRun {
  int exitCode;
  std::string output;
};

// Builds one scene node with a rectangle and a plain coloured image, in canvas units. With mask
// set, the children show only inside this rectangle.
json ImageObject(const std::string& name, const std::string& color, json size, json position, json children = json::array(),
                 bool mask = false) {
  json components = {{{"type", "RectTransform"}, {"sizeDelta", size}, {"anchoredPosition", position}},
                     {{"type", "Image"}, {"color", color}}};
  if (mask) components.push_back({{"type", "Mask"}});
  return {{"name", name}, {"components", components}, {"children", children}};
}

// Gives each test empty content and pack folders under the build directory. A test writes its
// scene there, runs the desktop program as a child process and then reads the picture that the run
// left behind.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    dir = fs::path(TIDY_BINARY_DIR) / ("desktop-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "content/Scenes");
    fs::create_directories(dir / "pack");
  }
  // Runs after a skipped SetUp too, when dir has not been set yet, hence the check.
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  // The stream closes at the end of the statement, so the scene is fully on disk before the
  // program starts.
  void AddScene(const std::string& name, const json& objects) {
    std::ofstream(dir / "content/Scenes" / (name + ".json")) << json{{"objects", objects}}.dump(1);
  }

  ProcessRun Screenshot(const std::string& scene) {
    // Tests run in parallel: each looks for a free display from a number of its own.
    // In the sanitiser build, the GL driver and D-Bus keep allocations for the
    // life of the process, which the leak check would count against the game.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " + std::to_string(200 + ::getpid() % 5000) + " " +
                                std::string(TIDY_DESKTOP_PATH) + " --content " +
                                (dir / "content").string() + " --pack " + (dir / "pack").string() +
                                " --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --scene " + scene +
                                " --screenshot " + (dir / "shot.png").string() + " 2>&1";
    ProcessRun run{-1, ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    // The output is read to its end before pclose; otherwise a program that prints a lot could
    // block on a full pipe while the test waits for it.
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code itself. An end by signal becomes -1, which
    // neither test accepts.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  // Meant to be called once the exit code has shown that the run succeeded, since a missing file
  // would hand Decode an empty string.
  std::optional<Bitmap> Shot() const {
    std::ifstream in(dir / "shot.png", std::ios::binary);
    return Bitmap::Decode(std::string(std::istreambuf_iterator<char>(in), {}));
  }

  fs::path dir;
};

// The colour at a point in screen pixels, y up from the bottom.
std::array<int, 3> At(const Bitmap& shot, int x, int y) {
  // Bitmap rows count from the top, so y is turned over: in a picture 720 high, y 0 reads row 719.
  const std::uint8_t* p = shot.At(x, shot.height - 1 - y);
  return {p[0], p[1], p[2]};
}

TEST_F(ScreenshotTest, DrawsColoursBlendingClipsAndTextWhereTheSceneSaysAt1280x720) {
  // The canvas is 1080 units high on 720 pixels: two pixels for three units.
  AddScene("Tiny",
           json::array({{{"name", "Main Camera"}, {"components", {{{"type", "Camera"}, {"backgroundColor", "#000000"}}}}},
                        {{"name", "Canvas"},
                         {"components", {{{"type", "Canvas"}}}},
                         {"children",
                          {ImageObject("Red", "#ff0000", {300, 300}, {-600, 0}),
                           ImageObject("Half", "#ffffff80", {300, 300}, {0, 0}),
                           ImageObject("Window", "#0000ff", {300, 300}, {600, 0},
                                       {ImageObject("Spill", "#00ff00", {900, 150}, {0, 0})}, true),
                           {{"name", "Label"},
                            {"components",
                             {{{"type", "RectTransform"}, {"sizeDelta", {900, 150}}, {"anchoredPosition", {0, 350}}},
                              {{"type", "Text"}, {"text", "HELLO"}, {"fontSize", 120}, {"color", "#ffffff"}}}}}}}}}));
  const ProcessRun run = Screenshot("Tiny");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("1280 x 720"), std::string::npos) << run.output;
  const std::optional<Bitmap> shot = Shot();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 1280);
  ASSERT_EQ(shot->height, 720);

  using Rgb = std::array<int, 3>;
  // Positions count from the middle of the canvas, pixel (640, 360). Red at -600 units is centred
  // on x = 640 - 400 = 240 and is 200 pixels wide, so it spans 140..340; 142 is just inside and
  // 137 just outside. Window spans 940..1140 and Spill 740..1340, so 900 and 1180 lie in Spill but
  // beyond the mask. Half has alpha 128 of 255, which over black gives 128.
  const struct {
    const char* what;
    int x, y;
    Rgb rgb;
  } points[] = {
      {"background", 20, 20, {0, 0, 0}},
      {"red square", 240, 360, {255, 0, 0}},
      {"red square's edge inside", 142, 262, {255, 0, 0}},
      {"just left of the red square", 137, 360, {0, 0, 0}},
      {"half-white over black, premultiplied", 640, 360, {128, 128, 128}},
      {"the masked window", 1040, 430, {0, 0, 255}},
      {"the spill inside the window", 1040, 360, {0, 255, 0}},
      {"the spill outside the window is clipped", 900, 360, {0, 0, 0}},
      {"the spill clipped on the right too", 1180, 360, {0, 0, 0}},
  };
  for (const auto& p : points) {
    const Rgb got = At(*shot, p.x, p.y);
    // A small tolerance per channel leaves room for rounding in the blending.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], p.rgb[c], 3) << p.what << " at " << p.x << "," << p.y;
  }

  // The label's box spans x 340..940 and y 543..643; its letters sit inside it, sharp: mostly
  // full white or background, little in between.
  int white = 0, between = 0, outside = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      const Rgb c = At(*shot, x, y);
      const bool inBox = x >= 340 && x < 940 && y >= 543 && y < 643;
      const bool isWhite = c[0] > 240 && c[1] > 240 && c[2] > 240;
      // White is counted over the whole picture, so a letter drawn elsewhere shows up as outside.
      // The half-white square is only about 128 and does not count.
      if (isWhite) (inBox ? white : outside)++;
      // Equal channels between the two limits are the grey rims of the letters; blurred text would
      // have many more of them for the same amount of white.
      if (inBox && c[0] == c[1] && c[1] == c[2] && c[0] > 20 && c[0] <= 240) ++between;
    }
  EXPECT_GT(white, 3000) << "HELLO at 80 pixels";
  EXPECT_EQ(outside, 0);
  EXPECT_LT(between, white / 2);
}

// The code must be exactly 1, so a crash does not pass for a reported error. The folder is new for
// each test, so a picture found there could only come from this run.
TEST_F(ScreenshotTest, ASceneThatCannotBeLoadedEndsWithAnErrorAndNoPicture) {
  const ProcessRun run = Screenshot("Missing");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("The scene 'Missing' could not be loaded"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(dir / "shot.png"));
}
}  // namespace
#endif
