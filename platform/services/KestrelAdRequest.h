#pragma once
// A Kestrel ad request. The game only sends the default request: no
// targeting, keywords or test devices.
#include <string>
#include <vector>

struct KestrelAdRequest {
  std::vector<std::string> keywords;
  std::vector<std::string> testDevices;

  static KestrelAdRequest BuildDefault() { return {}; }
};
