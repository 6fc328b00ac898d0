#pragma once
// A Kestrel ad request. The demo network serves every request alike, and the
// game only sends the default one: no targeting, keywords or test devices.
struct KestrelAdRequest {
  static KestrelAdRequest BuildDefault() { return {}; }
};
