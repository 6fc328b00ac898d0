/*
 * Answers the clock from one script call that fills six integers, and passes addresses and the
 * wake lock on to WebPage.
 */
#include "platform/backends/web/WebDevice.h"

#include <emscripten.h>

#include "platform/backends/web/WebPage.h"

namespace {
// The script counts months from 0, so January's 0 is stored as 1.
EM_JS(void, ReadLocalTime, (int* out), {
  var now = new Date();
  var fields = [now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(), now.getMinutes(), now.getSeconds()];
  for (var i = 0; i < 6; ++i) HEAP32[(out >> 2) + i] = fields[i];
});
}  // namespace

DateTime WebDevice::Now() {
  int f[6];
  ReadLocalTime(f);
  return {f[0], f[1], f[2], f[3], f[4], f[5]};
}

void WebDevice::OpenURL(const std::string& url) { WebPage::OpenInNewTab(url); }

void WebDevice::SetNeverSleep(bool neverSleep) { WebPage::KeepScreenAwake(neverSleep); }
