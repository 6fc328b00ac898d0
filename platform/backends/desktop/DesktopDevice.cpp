/*
 * Answers the game's device requests with the local clock and SDL calls; an address that fails to
 * open is logged and play goes on.
 */
#include "platform/backends/desktop/DesktopDevice.h"

#include <SDL.h>

#include "platform/core/Log.h"

DateTime DesktopDevice::Now() { return DateTime::LocalNow(); }

void DesktopDevice::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("The address '" + url + "' could not be opened: " + SDL_GetError());
}

void DesktopDevice::SetNeverSleep(bool neverSleep) {
  if (neverSleep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}
