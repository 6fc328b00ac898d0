/*
 * Builds the desktop game from its parts and drives it. Boot opens the window, then the presenter,
 * the sound and the runtime, wires them together and loads a scene; Run then goes either to the
 * live loop or to the screenshot, while an outside caller may use Boot, StepFrame and CaptureFrame
 * directly. In all of these, SDL events pass through HandleEvent, the runtime is stepped, its
 * render list comes back through Present, and the window is swapped. Boot must succeed before
 * anything else is called, since the other steps use its objects unchecked.
 */
#include "platform/backends/desktop/DesktopGame.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <fstream>

#include "platform/backends/common/DirectoryContentSource.h"
#include "platform/backends/common/FilePreferenceStorage.h"
#include "platform/backends/common/GameRuntime.h"
#include "platform/backends/common/RoomStart.h"
#include "platform/backends/desktop/DesktopDevice.h"
#include "platform/backends/desktop/DesktopInput.h"
#include "platform/backends/desktop/DesktopWindow.h"
#include "platform/backends/desktop/LayeredContentSource.h"
#include "platform/backends/windowed/GLPresenter.h"
#include "platform/backends/windowed/OpenALMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/ui/TextMeasurer.h"

DesktopGame::DesktopGame(DesktopOptions options) : options_(std::move(options)) {
  // Settled before Boot, which reads the flag for the sound, the store and the seed.
  if (!options_.screenshot.empty()) options_.unattended = true;
}

DesktopGame::~DesktopGame() {
  // The game goes first, while the window, presenter and device it was wired to still exist. The
  // global backend is cleared here because it is a bare pointer to device_, which is destroyed
  // only after this body.
  game_.reset();
  TextMeasurer::Use(nullptr);
  Device::SetBackend(nullptr);
  // The mixer and the presenter go before the window takes the GL context and SDL with it.
  mixer_.reset();
  presenter_.reset();
  window_.reset();
}

std::filesystem::path DesktopGame::StorePath() const {
  // A store named outright counts in unattended runs too. An empty result makes Boot leave the
  // storage null, which keeps the store in memory.
  if (!options_.storeFile.empty()) return options_.storeFile;
  if (options_.unattended) return {};
  // SDL builds the folder from these two names, so changing either would leave players' saved
  // progress behind in the old place. The string belongs to the caller and is freed once copied.
  char* folder = SDL_GetPrefPath("tidyrush", "tidyrush");
  if (!folder) {
    Log::Warning(std::string("There is no user data folder (") + SDL_GetError() + "); progress is not kept");
    return {};
  }
  std::filesystem::path path = std::filesystem::path(folder) / "prefs.json";
  SDL_free(folder);
  return path;
}

std::string DesktopGame::ChooseScene() const {
  if (!options_.scene.empty()) return options_.scene;
  if (options_.room) return "Room";
  const DirectoryContentSource content(options_.contentDir);
  // Asks the content folder alone, without the pack laid over it.
  if (content.ReadText("Scenes/Splash.json")) return "Splash";
  // Takes the first scene in the order ListFiles gives; "Map.json" becomes "Map".
  for (const std::string& file : content.ListFiles("Scenes"))
    if (file.ends_with(".json")) return std::filesystem::path(file).stem().string();
  return "Splash";
}

// On failure the parts already made stay in their members, and the destructor takes them down.
bool DesktopGame::Boot() {
  window_ = DesktopWindow::Open("Tidy Rush", options_.width, options_.height);
  if (!window_) return false;
  UpdateScreenSize();

  fontFile_ = options_.fontFile.empty() ? GLPresenter::FindFont(options_.packDir) : options_.fontFile;
  presenter_ = std::make_unique<GLPresenter>(options_.packDir, fontFile_);
  if (!presenter_->renderer().ready()) return false;
  // Stays null in unattended runs, so each use has to test it.
  if (!options_.unattended) mixer_ = std::make_unique<OpenALMixer>();

  GameRuntimeOptions runtime;
  // The first source is the upper layer, so a pack file hides the content folder's file of the
  // same path.
  runtime.content = std::make_unique<LayeredContentSource>(std::make_unique<DirectoryContentSource>(options_.packDir),
                                                           std::make_unique<DirectoryContentSource>(options_.contentDir));
  if (const std::filesystem::path store = StorePath(); !store.empty())
    runtime.storage = std::make_unique<FilePreferenceStorage>(store.string());
  // The fixed seed lets unattended runs repeat; a played game gets a new one from the clock.
  runtime.seed = options_.unattended ? 1 : static_cast<std::uint64_t>(std::time(nullptr));
  game_ = std::make_unique<GameRuntime>(std::move(runtime));

  // After the program reset, which forgets the backend and the measurer.
  device_ = std::make_unique<DesktopDevice>();
  Device::SetBackend(device_.get());
  presenter_->InstallMeasurer();
  // Keeps a reference to the window's size, which stays in place for the window's life, so a
  // resize needs no word to the input.
  input_ = std::make_unique<DesktopInput>(window_->size());
  game_->renderer().setPresenter([this](const RenderList& list) { Present(list); });

  std::string scene = ChooseScene();
  if (options_.room) {
    const std::string room = std::to_string(*options_.room);
    // Called even when another scene was asked for, because it also stores the chosen room in the
    // game's static. With scene "Map" and an accepted room 3, room 3 is selected and "Map" still
    // opens; only "Room" gives way to the answer, which is "Map" for a refused number.
    const std::string start = RoomStart::SceneFor("--room " + room, room);
    if (scene == "Room") scene = start;
  }
  if (!game_->LoadScene(scene)) {
    Log::Error("The scene '" + scene + "' could not be loaded from '" + options_.contentDir.string() + "'");
    return false;
  }
  return true;
}

int DesktopGame::Run() {
  if (!Boot()) return 1;
  return options_.screenshot.empty() ? RunWindow() : RunScreenshot();
}

void DesktopGame::UpdateScreenSize() {
  window_->RefreshSize();
  const DesktopWindow::Size& size = window_->size();
  Screen::SetSize(size.drawableWidth, size.drawableHeight,
                  options_.pixelRatio > 0 ? options_.pixelRatio : size.pixelRatio());
}

bool DesktopGame::Resize(int width, int height) {
  SDL_SetWindowSize(window_->handle(), width, height);
  // The display server answers in its own time.
  for (int wait = 0; wait < 200; ++wait) {
    // Lets SDL take in the server's answer but leaves the events queued for the next frame. The
    // wait ends after 200 rounds of 10 ms, about two seconds.
    SDL_PumpEvents();
    window_->RefreshSize();
    if (window_->size().drawableWidth == width && window_->size().drawableHeight == height) break;
    SDL_Delay(10);
  }
  // Done on failure as well, so the game knows the size the window really has.
  UpdateScreenSize();
  const DesktopWindow::Size& size = window_->size();
  if (size.drawableWidth == width && size.drawableHeight == height) return true;
  Log::Error("The window stayed at " + std::to_string(size.drawableWidth) + " x " + std::to_string(size.drawableHeight) +
             " instead of " + std::to_string(width) + " x " + std::to_string(height));
  return false;
}

void DesktopGame::Present(const RenderList& list) {
  // The render list is already built at this point; switching drawing off saves only the GL work.
  if (!drawing_) return;
  presenter_->Present(list, window_->size().drawableWidth, window_->size().drawableHeight);
}

void DesktopGame::SetPaused(bool paused) {
  // Repeated focus events stop here, so the engine hears of each change once.
  if (paused == paused_) return;
  paused_ = paused;
  // The release of a held button may go to another window, which would leave the pointer pressed
  // after the pause.
  if (paused) input_->CancelAll();
  if (mixer_) mixer_->SetPaused(paused);
  game_->engine().ApplicationPause(paused);
}

bool DesktopGame::HandleEvent(const SDL_Event& event) {
  // True means keep running, so events the game has no use for return true as well.
  if (input_->Handle(event)) return true;
  if (event.type == SDL_QUIT) return false;
  if (event.type != SDL_WINDOWEVENT) return true;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateScreenSize();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (!options_.unattended) SetPaused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetPaused(false);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // A paused game is not stepped, so the window is drawn again from the last frame's list.
      if (paused_) {
        Present(game_->renderer().list());
        window_->Swap();
      }
      break;
    default:
      break;
  }
  return true;
}

int DesktopGame::RunWindow() {
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool running = true;
  while (running) {
    SDL_Event event;
    // A paused game sleeps until something happens to its window.
    bool pending = paused_ ? SDL_WaitEventTimeout(&event, 250) : SDL_PollEvent(&event);
    // Empties the queue before the frame, stopping early at an event that ends the game.
    while (pending && running) {
      running = HandleEvent(event);
      pending = SDL_PollEvent(&event);
    }
    // A quit asked for by the game during a step is noticed here on the next round, after that
    // step's frame was shown.
    if (!running || device_->quitRequested()) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (paused_) {
      last = now;  // the time spent paused is not played
      continue;
    }
    // A five-second stall moves the game on by a third of a second.
    const double seconds = std::min(static_cast<double>(now - last) / ticksPerSecond, kMaxFrameSeconds);
    last = now;
    game_->Step(seconds);
    window_->Swap();
    // Where the display does not wait for its refresh (no vsync), don't run faster than it would.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
    // A frame done in 3 ms is under half of 16.7 ms, so the loop sleeps about 13 ms. When the swap
    // has waited for the display, the time spent is normally past the half and no sleep is added.
    if (spent < kFrameSeconds * 0.5) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
  }
  game_->engine().ApplicationQuit();
  return 0;
}

// Each call advances the game by the same 1/60 s however long it really took, so driven runs don't
// depend on the machine's speed.
bool DesktopGame::StepFrame() {
  SDL_Event event;
  while (SDL_PollEvent(&event))
    if (!HandleEvent(event)) return false;
  game_->Step(kFrameSeconds);
  window_->Swap();
  return true;
}

Bitmap DesktopGame::CaptureFrame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  // Put back after the step, so a caller who switched drawing off finds it still off.
  const bool drawing = drawing_;
  drawing_ = true;
  game_->Step(kFrameSeconds);
  drawing_ = drawing;
  // Read before the swap, after which the drawn buffer is no longer ours.
  Bitmap shot = presenter_->renderer().ReadPixels(window_->size().drawableWidth, window_->size().drawableHeight);
  window_->Swap();
  return shot;
}

bool DesktopGame::WritePng(const Bitmap& picture, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::string png = picture.EncodePng();
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // Closing flushes the buffer, so a full disk shows in the stream's state before the test below.
  // A file that could not be opened is caught by the same test.
  out.close();
  if (!png.empty() && out) return true;
  Log::Error("The picture could not be written to '" + file.string() + "'");
  return false;
}

int DesktopGame::RunScreenshot() {
  // Starts at 1 because CaptureFrame steps the last frame itself: with 3 frames, two are stepped
  // here and the third is captured. Closing the window during these steps ends the run with status
  // 1 and no picture.
  for (int frame = 1; frame < options_.frames; ++frame)
    if (!StepFrame()) return 1;
  const Bitmap shot = CaptureFrame();
  if (!WritePng(shot, options_.screenshot)) return 1;
  Log::Info("Wrote '" + options_.screenshot.string() + "': " + std::to_string(shot.width) + " x " +
            std::to_string(shot.height) + ", " + std::to_string(presenter_->renderer().drawCalls()) + " draw calls");
  return 0;
}
