#pragma once
// The analytics service's application: the check of its on-device
// dependencies and the default application instance.
//
// This build's service has no real dependencies; what the check reports is a
// setting ("demoAnalytics": { "dependencyCheck": "UnavailableMissing" },
// default "Available"), settable by tests and the simulator through
// `BeaconApp.dependencyCheck`.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Statics.h"
#include "platform/services/ServiceTask.h"

enum class BeaconDependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

class BeaconApp {
 public:
  static constexpr const char* kSettingsKey = "demoAnalytics";

  static inline BeaconDependencyStatus dependencyCheck = BeaconDependencyStatus::Available;

  // Finishes on a later frame with the status of the check.
  static ServiceTask<BeaconDependencyStatus> CheckAndFixDependenciesAsync();
  // The default application, made on first use.
  static BeaconApp& DefaultInstance();
  static bool HasDefaultInstance();

  const std::string& name() const { return name_; }

  static const char* StatusName(BeaconDependencyStatus status);
  static std::optional<BeaconDependencyStatus> StatusNamed(std::string_view name);
  // Reads the check's outcome from the settings.
  static void ApplySettings();
  static void Reset();

  explicit BeaconApp(std::string name) : name_(std::move(name)) {}

 private:
  static inline std::unique_ptr<BeaconApp> default_;
  std::string name_;
};

template <>
struct StaticValue<BeaconDependencyStatus> {
  static constexpr bool kWritable = true;
  static nlohmann::json ToJson(BeaconDependencyStatus v) { return BeaconApp::StatusName(v); }
  static bool Parse(const std::string& text, BeaconDependencyStatus& out) {
    auto status = BeaconApp::StatusNamed(text);
    if (!status) return false;
    out = *status;
    return true;
  }
};
