#pragma once
// Calls from the game into the page around it (apps/web/page/tidyrush-page.js),
// which owns what only the page can do: tabs, the wake lock, the loading and
// goodbye screens, and the query hook on `window`.
#include <string>

class WebPage {
 public:
  // The loading screen gives way to the game.
  static void FirstFrameDrawn();
  static void OpenInNewTab(const std::string& url);
  static void KeepScreenAwake(bool awake);
  static void ShowGoodbye();
  static void ShowFailure(const std::string& message);
  // ?name=value of the page's address, or empty.
  static std::string QueryValue(const std::string& name);
};
