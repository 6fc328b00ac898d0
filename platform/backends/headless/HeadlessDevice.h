#pragma once
// The device of headless runs: a clock that starts at an injected date and
// moves with the frames' real time, and a record of opened addresses, quit
// requests and the screen-sleep setting for tests to read.
#include <string>
#include <vector>

#include "platform/core/Device.h"

class HeadlessDevice : public DeviceBackend {
 public:
  explicit HeadlessDevice(DateTime start) : start_(start) {}
  ~HeadlessDevice() override;

  DateTime Now() override;
  void OpenURL(const std::string& url) override { openedUrls_.push_back(url); }
  void Quit() override { quitRequested_ = true; }
  void SetNeverSleep(bool neverSleep) override { neverSleep_ = neverSleep; }

  // Moves the clock to a new date, as a player coming back the next day would.
  void SetNow(DateTime now);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  bool quitRequested() const { return quitRequested_; }
  bool neverSleep() const { return neverSleep_; }

 private:
  DateTime start_;
  double startRealTime_ = 0;
  std::vector<std::string> openedUrls_;
  bool quitRequested_ = false;
  bool neverSleep_ = false;
};
