#pragma once
// The computer the desktop game runs on: the local clock, the system browser
// (SDL_OpenURL starts it directly, never through a shell), the screen saver,
// and a quit request the main loop picks up.
#include "platform/core/Device.h"

class DesktopDevice : public DeviceBackend {
 public:
  DateTime Now() override;
  void OpenURL(const std::string& url) override;
  void Quit() override { quitRequested_ = true; }
  void SetNeverSleep(bool neverSleep) override;

  bool quitRequested() const { return quitRequested_; }

 private:
  bool quitRequested_ = false;
};
