// Opening an address: only http: and https: addresses reach the backend (and
// the system browser behind it); anything else is refused with a warning line.
#include "platform/core/Device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"

namespace {
// Keeps the addresses that get through to the backend, so a test can see what was passed on
// without opening a browser. The other calls do nothing.
class RecordingDevice : public DeviceBackend {
 public:
  DateTime Now() override { return {}; }
  void OpenURL(const std::string& url) override { opened.push_back(url); }
  void Quit() override {}
  void SetNeverSleep(bool) override {}
  std::vector<std::string> opened;
};

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Statics::ResetAll();
    Log::Clear();
    Log::SetEcho(false);
    Device::SetBackend(&device);
  }
  // The backend is a member of the fixture, so it is withdrawn before the fixture goes away and
  // leaves a dangling pointer behind.
  void TearDown() override { Device::SetBackend(nullptr); }
  RecordingDevice device;
};

TEST_F(DeviceTest, OnlyWebAddressesAreHandedToTheBrowser) {
  const struct {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/Store", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"market://details?id=tidy.rush", false},
      {"https:", false},
      {"https:/example.com", false},
      {"https://", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n; reboot", false},
      {"example.com", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // Both records are emptied for each case. Otherwise the warning from a refused address would
    // still be found when a later one is accepted.
    device.opened.clear();
    Log::Clear();
    EXPECT_EQ(Device::OpenURL(c.url), c.opened) << c.url;
    EXPECT_EQ(device.opened.size(), c.opened ? 1u : 0u) << c.url;
    EXPECT_EQ(Log::Contains("Refused to open the address"), !c.opened) << c.url;
  }
}
}  // namespace
