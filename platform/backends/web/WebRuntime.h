#pragma once
// The game in a browser page: the canvas and its WebGL context, the pack's
// atlases and font drawn through the GL presenter, OpenAL sound, touch and
// mouse, the page's clock and device, the local storage store, the content
// the page put in the in-memory file system, and the query hook. The page
// calls in through the exported functions for the back action, page
// visibility and unloading; the browser's frame loop calls Frame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/content/TemplatePreloader.h"
#include "platform/backends/web/WebCanvas.h"
#include "platform/backends/web/WebDevice.h"
#include "platform/backends/web/WebPointerInput.h"

class GameRuntime;
class GLPresenter;
class OpenALMixer;
class RenderList;
class WebQueryHook;

class WebRuntime {
 public:
  // Where the page's content package lands: the content folder with the
  // pack (atlas pages, font, sprite manifest) laid over it.
  static constexpr const char* kContentRoot = "/content";
  // A longer gap (a hidden tab, a stalled page) counts as this much, so the
  // game does not leap ahead when it comes back.
  static constexpr double kMaxFrameSeconds = 0.25;
  // Templates and music are made in what is left of this much real time
  // after a frame's own work, so that they never make a long frame longer,
  // and not at all in the frames that build a scene.
  static constexpr double kFrameWorkSeconds = 0.008;

  WebRuntime();
  ~WebRuntime();
  WebRuntime(const WebRuntime&) = delete;
  WebRuntime& operator=(const WebRuntime&) = delete;

  // The running page's runtime once booted, or nullptr.
  static WebRuntime* current() { return current_; }

  // False, with an error line and the page's failure screen, when the
  // browser cannot draw the game.
  bool Boot();
  bool LoadScene(const std::string& name);
  // Loads the templates in these content folders in the spare time of
  // frames (TemplatePreloader), so that rooms and popups open faster.
  void PreloadTemplates(std::vector<std::string> folders);
  // Starts the browser's frame loop; does not return.
  void Run();

  // Why the game is held still. While any of these lasts no frame steps the
  // game (the room's clock stands) or draws, held touches are cancelled and
  // sound is paused; the game hears it as the application's pause.
  enum class HoldReason { PageHidden, NoDrawingContext, AnotherTab };
  void Hold(HoldReason reason, bool held);

  void Back();
  void SetPaused(bool paused) { Hold(HoldReason::PageHidden, paused); }
  // The canvas's WebGL context went away, or came back: then everything on
  // the GPU is made again (the page has put the atlas pages back first) and
  // the game draws on where it was.
  void SetContextLost(bool lost);
  // Draws from the atlas pages the page put on the GPU since the start (the
  // sharper pages of a dense screen) in place of the ones it had.
  void AdoptAtlasPages();
  // The page shows a screen of its own over the game (its "turn your phone"
  // screen): the game is held still under it (Engine::Hold), and frames go on.
  void SetCovered(bool covered);
  // The game now plays in another tab: this one stands still for good (the
  // page covers it, and its "play here" reloads the page with the newest
  // store) and its store no longer writes.
  void GiveWayToAnotherTab();
  void SaveStore();
  WebQueryHook& hook() { return *hook_; }
  // What the page and its tests can see of the backend: back keys the game
  // saw, pause, giving way to another tab, quitting, the canvas size.
  nlohmann::json BackendState() const;

 private:
  void Frame();
  void Present(const RenderList& list);
  void Quit();
  // Until `untilMs` (emscripten_get_now's clock): templates to preload
  // first, then the music.
  void UseSpareTime(double untilMs);
  // Sounds start after the first frame is drawn, and music is made a bit
  // each frame, for at most `seconds`: a tune takes a slow phone a good part
  // of a second to make, which would stop the splash screen's bar and the
  // first frames of rooms.
  void MakeMusic(double seconds);

  static inline WebRuntime* current_ = nullptr;

  WebCanvas canvas_;
  WebPointerInput pointers_{canvas_};
  WebDevice device_;
  std::unique_ptr<GLPresenter> presenter_;
  std::unique_ptr<OpenALMixer> mixer_;
  std::unique_ptr<GameRuntime> game_;
  std::unique_ptr<WebQueryHook> hook_;
  std::unique_ptr<TemplatePreloader> preloader_;
  bool soundsHeld_ = true;
  std::vector<AudioClip> musicToMake_;
  std::optional<SoundSynth::Rendering> making_;  // of musicToMake_.front()
  double lastFrameMs_ = 0;
  unsigned loadsAtPreviousStart_ = 0;  // the engine's scene count when the last frame began
  bool drewFirstFrame_ = false;
  int backKeysSeen_ = 0;
  static constexpr unsigned HoldBit(HoldReason reason) { return 1u << static_cast<unsigned>(reason); }
  unsigned holds_ = 0;  // a bit for each HoldReason that lasts
  bool contextLost_ = false;
  bool quitRequested_ = false;
  bool quit_ = false;
};
