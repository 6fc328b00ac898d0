#pragma once
// The desktop game: a resizable window, the game running in it with mouse,
// touch and the back key, real sound, the store in the user's data folder,
// focus loss and regain as application pause and resume. Or, unattended, a
// few frames of a chosen scene written to a PNG, or frames stepped and
// captured one by one by a caller that drives the game itself.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class DesktopDevice;
class DesktopInput;
class DesktopWindow;
class GameRuntime;
class GLPresenter;
class OpenALMixer;
class RenderList;
struct Bitmap;
union SDL_Event;

struct DesktopOptions {
  std::filesystem::path contentDir;
  // The build's pack: atlas pages, the font, and content files that take the
  // place of the content folder's (the sprite manifest with atlas places).
  std::filesystem::path packDir;
  std::filesystem::path fontFile;    // empty: the pack's font
  std::filesystem::path storeFile;   // empty: "prefs.json" in the user's data folder
  std::string scene;                 // empty: "Splash" (or "Room" with a room), else the first scene there is
  std::optional<int> room;
  // Set: draw `frames` frames at 60 a second, write them to this PNG and stop.
  // The store then lives in memory unless storeFile is given.
  std::filesystem::path screenshot;
  int frames = 3;
  int width = 1280, height = 720;
  // Device pixels per point the game is told; 0: the window's own.
  float pixelRatio = 0;
  // No one at the window (a screenshot, a driven run): no sound, the store in
  // memory unless storeFile is given, a fixed seed, drawn with or without the focus.
  bool unattended = false;
};

class DesktopGame {
 public:
  // The longest frame the game is stepped by, so a stall (a dragged window)
  // does not jump the game ahead.
  static constexpr double kMaxFrameSeconds = 1.0 / 3.0;

  explicit DesktopGame(DesktopOptions options);
  ~DesktopGame();

  // The process exit status.
  int Run();

  // For a caller that drives the game itself: Boot, then step and capture.
  bool Boot();
  GameRuntime& game() { return *game_; }
  // The font the game draws with.
  const std::filesystem::path& fontFile() const { return fontFile_; }
  // One frame of kFrameSeconds, shown; false once the window is closed.
  bool StepFrame();
  // One frame drawn and read back (also while drawing is off).
  Bitmap CaptureFrame();
  // Frames not captured can skip the GL drawing, which is most of a frame's time.
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  // False, with the reason logged, when the window does not take the size.
  bool Resize(int width, int height);
  static bool WritePng(const Bitmap& picture, const std::filesystem::path& file);

  static constexpr double kFrameSeconds = 1.0 / 60.0;

 private:
  std::string ChooseScene() const;
  std::filesystem::path StorePath() const;
  int RunWindow();
  int RunScreenshot();
  // False once the game is to end.
  bool HandleEvent(const SDL_Event& event);
  void SetPaused(bool paused);
  void UpdateScreenSize();
  void Present(const RenderList& list);

  DesktopOptions options_;
  std::filesystem::path fontFile_;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<GLPresenter> presenter_;
  std::unique_ptr<OpenALMixer> mixer_;
  std::unique_ptr<DesktopDevice> device_;
  std::unique_ptr<GameRuntime> game_;
  std::unique_ptr<DesktopInput> input_;
  bool paused_ = false;
  bool drawing_ = true;
};
