/*
 * Passes requests on to the backend when one is set. Without one, the time comes from the system
 * clock and the other requests reach no platform code.
 */
#include "platform/core/Device.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"

namespace {
const StaticsRegistrar kDeviceStatics([] {
  Statics::RegisterReset("Device", [] {
    // The reset goes through the setters, so a backend is told about the sleep setting as well.
    Device::setMultiTouchEnabled(true);
    Device::SetNeverSleep(false);
  });
});
}  // namespace

DateTime Device::Now() {
  return backend_ ? backend_->Now() : DateTime::LocalNow();
}

bool Device::IsOpenableAddress(const std::string& url) {
  std::string scheme;
  for (char c : url) {
    if (c == ':') break;
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  // Without a colon the loop copies the whole text into scheme, so the sizes match and the address
  // is refused.
  const bool hasScheme = url.size() > scheme.size() && url[scheme.size()] == ':';
  if (!hasScheme || (scheme != "http" && scheme != "https")) return false;
  // A browser address has no spaces or control characters; refusing them keeps odd input out of any launcher.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return url.compare(scheme.size(), 3, "://") == 0 && url.size() > scheme.size() + 3;
}

bool Device::OpenURL(const std::string& url) {
  if (!IsOpenableAddress(url)) {
    Log::Warning("Refused to open the address '" + url + "': only http and https addresses are opened");
    return false;
  }
  // True means the address was accepted, even when there is no backend to open it.
  if (backend_) backend_->OpenURL(url);
  return true;
}

void Device::Quit() {
  if (backend_) backend_->Quit();
}

void Device::SetNeverSleep(bool neverSleep) {
  neverSleep_ = neverSleep;
  if (backend_) backend_->SetNeverSleep(neverSleep);
}
