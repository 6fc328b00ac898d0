/*
 * Brings up SDL, the window and its GL context in Open, and the destructor takes them down in
 * reverse. The hints are set before SDL_Init and the GL attributes before the window is created,
 * because those later calls read them. The size is a stored copy that changes only in RefreshSize.
 */
#include "platform/backends/desktop/DesktopWindow.h"

#include <SDL.h>

#include "platform/core/Log.h"

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, int width, int height) {
  // Without this Mesa's X11 driver offers desktop GL configurations only and
  // the GL ES context cannot be made (GLXBadFBConfig under Xvfb).
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  // SDL keeps the screen awake by default; the game asks for that itself.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("No window could be opened: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  // Owned from here on, so a failure further down returns nullptr and the destructor clears up
  // what was made.
  std::unique_ptr<DesktopWindow> window(new DesktopWindow());
  window->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window->window_) {
    Log::Error(std::string("No window could be opened: ") + SDL_GetError());
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    Log::Error(std::string("No GL ES 2 context could be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  // Asks Swap to wait for the display's refresh; DesktopGame::RunWindow adds a delay of its own
  // where that does not happen.
  SDL_GL_SetSwapInterval(1);
  window->RefreshSize();
  return window;
}

// Either pointer may be null after a failed Open. SDL_Quit shuts SDL down for the whole process,
// so it comes last.
DesktopWindow::~DesktopWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void DesktopWindow::RefreshSize() {
  SDL_GL_GetDrawableSize(window_, &size_.drawableWidth, &size_.drawableHeight);
  SDL_GetWindowSize(window_, &size_.windowWidth, &size_.windowHeight);
}

void DesktopWindow::Swap() { SDL_GL_SwapWindow(window_); }
