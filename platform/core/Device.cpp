#include "platform/core/Device.h"

#include <cctype>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"

namespace {
const StaticsRegistrar kDeviceStatics([] {
  Statics::RegisterReset("Device", [] {
    Device::setMultiTouchEnabled(true);
    Device::SetNeverSleep(false);
  });
});
}  // namespace

DateTime Device::Now() {
  if (backend_) return backend_->Now();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

bool Device::IsOpenableAddress(const std::string& url) {
  std::string scheme;
  for (char c : url) {
    if (c == ':') break;
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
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
