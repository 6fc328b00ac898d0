/*
 * Forwards each request to a function of the page's script object. Strings cross as UTF-8 pointers
 * that the script decodes during the call; a query value comes back in a heap buffer, which is
 * copied and freed.
 */
#include "platform/backends/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {
// Does nothing when the page lacks the object or the named function.
EM_JS(void, CallPage, (const char* name), {
  var page = window.tidyrushPage;
  var call = UTF8ToString(name);
  if (page && page[call]) page[call]();
});

EM_JS(void, PageOpen, (const char* url), {
  window.tidyrushPage.openInNewTab(UTF8ToString(url));
});

EM_JS(void, PageWakeLock, (int awake), {
  window.tidyrushPage.keepScreenAwake(!!awake);
});

EM_JS(void, PageFailure, (const char* message), {
  window.tidyrushPage.showFailure(UTF8ToString(message));
});

// An absent name gives an empty string, never null, just as "?name=" does. A name given twice
// yields its first value.
EM_JS(char*, PageQueryValue, (const char* name), {
  var value = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || "";
  var size = lengthBytesUTF8(value) + 1;
  var out = _malloc(size);
  stringToUTF8(value, out, size);
  return out;
});
}  // namespace

void WebPage::FirstFrameDrawn() { CallPage("firstFrameDrawn"); }
void WebPage::ShowGoodbye() { CallPage("showGoodbye"); }
void WebPage::ShowFailure(const std::string& message) { PageFailure(message.c_str()); }
void WebPage::OpenInNewTab(const std::string& url) { PageOpen(url.c_str()); }
void WebPage::KeepScreenAwake(bool awake) { PageWakeLock(awake ? 1 : 0); }

std::string WebPage::QueryValue(const std::string& name) {
  char* value = PageQueryValue(name.c_str());
  std::string result(value);
  // Pairs with the script's _malloc.
  std::free(value);
  return result;
}
