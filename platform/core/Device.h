#pragma once
// What the game asks of the phone or computer it runs on: the local date and
// time, opening an address in the browser, quitting, keeping the screen awake,
// and whether more than one touch is followed. Each backend supplies a
// DeviceBackend; the game calls the static facade.
#include <string>

#include "platform/core/DateTime.h"

class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;
  virtual DateTime Now() = 0;
  // Only called with http: and https: addresses.
  virtual void OpenURL(const std::string& url) = 0;
  virtual void Quit() = 0;
  virtual void SetNeverSleep(bool neverSleep) = 0;
};

class Device {
 public:
  static DateTime Now();
  // Anything but an http: or https: address is refused with a warning line.
  static bool OpenURL(const std::string& url);
  static void Quit();
  static void SetNeverSleep(bool neverSleep);
  static bool neverSleep() { return neverSleep_; }
  static bool multiTouchEnabled() { return multiTouch_; }
  static void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

  static void SetBackend(DeviceBackend* backend) { backend_ = backend; }
  static bool IsOpenableAddress(const std::string& url);

 private:
  static inline DeviceBackend* backend_ = nullptr;
  static inline bool neverSleep_ = false;
  static inline bool multiTouch_ = true;
};
