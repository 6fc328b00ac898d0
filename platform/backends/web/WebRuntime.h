#pragma once
// The game in a browser page: the canvas and its WebGL context, touch and
// mouse, the page's clock and device, the local storage store, the content
// the page put in the in-memory file system, and the query hook. The page
// calls in through the exported functions for the back action, page
// visibility and unloading; the main loop calls Frame once a display frame.
#include <memory>
#include <string>

#include "platform/backends/common/GameRuntime.h"
#include "platform/backends/web/WebCanvas.h"
#include "platform/backends/web/WebDevice.h"
#include "platform/backends/web/WebPointerInput.h"
#include "platform/backends/web/WebQueryHook.h"

class WebRuntime {
 public:
  // Where the page's loader mounts the content.
  static constexpr const char* kContentRoot = "/content";
  // A longer gap (a hidden tab, a stalled page) counts as this much, so the
  // game does not leap ahead when it comes back.
  static constexpr double kMaxFrameSeconds = 0.25;

  WebRuntime();
  ~WebRuntime();
  WebRuntime(const WebRuntime&) = delete;
  WebRuntime& operator=(const WebRuntime&) = delete;

  // The running page's runtime, or nullptr.
  static WebRuntime* current() { return current_; }

  // False, with an error line, when there is no WebGL.
  bool Boot();
  bool LoadScene(const std::string& name) { return game_->LoadScene(name); }
  // Starts the browser's frame loop; does not return.
  void Run();

  void Back();
  void SetPaused(bool paused);
  void SaveStore();
  WebQueryHook& hook() { return *hook_; }
  // What the page and its tests can see of the backend: back keys the game
  // saw, pause, frames, screen.
  nlohmann::json BackendState() const;

 private:
  void Frame();
  void Present(const RenderList& list);
  void Quit();

  static inline WebRuntime* current_ = nullptr;

  WebCanvas canvas_;
  WebPointerInput pointers_{canvas_};
  WebDevice device_;
  std::unique_ptr<GameRuntime> game_;
  std::unique_ptr<WebQueryHook> hook_;
  double lastFrameMs_ = 0;
  bool drewFirstFrame_ = false;
  int backKeysSeen_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quit_ = false;
};
