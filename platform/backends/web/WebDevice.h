#pragma once
// The browser as the game's device: the page's local clock, addresses opened
// in a new tab, the Wake Lock API for keeping the screen on, and quitting,
// which the runtime turns into the goodbye screen (a page cannot close itself).
#include <functional>

#include "platform/core/Device.h"

class WebDevice : public DeviceBackend {
 public:
  explicit WebDevice(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}

  DateTime Now() override;
  void OpenURL(const std::string& url) override;
  void Quit() override { onQuit_(); }
  void SetNeverSleep(bool neverSleep) override;

 private:
  std::function<void()> onQuit_;
};
