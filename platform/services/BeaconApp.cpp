/*
 * Holds the status a dependency check reports and makes the default application on demand. A
 * start-up hook may overwrite the status from the settings, and each check then delivers it
 * through ServiceWorker. One table translates statuses to names and back for settings and statics
 * alike.
 */
#include "platform/services/BeaconApp.h"

#include <array>
#include <utility>

#include "platform/content/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/StartupHooks.h"

namespace {
// A new status needs a row here and a larger array size; without a row it would be shown as
// "UnavailableOther" and could not be set by name.
constexpr std::array<std::pair<BeaconDependencyStatus, const char*>, 8> kNames{{
    {BeaconDependencyStatus::Available, "Available"},
    {BeaconDependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {BeaconDependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {BeaconDependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {BeaconDependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {BeaconDependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {BeaconDependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {BeaconDependencyStatus::UnavailableOther, "UnavailableOther"},
}};

const StaticsRegistrar kBeaconAppStatics([] {
  Statics::Register("BeaconApp.dependencyCheck", BeaconApp::dependencyCheck);
  Statics::RegisterReset("BeaconApp.default", BeaconApp::Reset);
  StartupHooks::Add("BeaconApp.ApplySettings", BeaconApp::ApplySettings);
});
}  // namespace

ServiceTask<BeaconDependencyStatus> BeaconApp::CheckAndFixDependenciesAsync() {
  ServiceTask<BeaconDependencyStatus> task;
  // The status is copied at the call, so changing dependencyCheck afterwards does not alter a
  // check already under way.
  ServiceWorker::Run([task, status = dependencyCheck]() mutable { task.Complete(status); });
  return task;
}

BeaconApp& BeaconApp::DefaultInstance() {
  if (!default_) default_ = std::make_unique<BeaconApp>("[DEFAULT]");
  return *default_;
}

bool BeaconApp::HasDefaultInstance() { return default_ != nullptr; }

const char* BeaconApp::StatusName(BeaconDependencyStatus status) {
  for (auto [value, name] : kNames)
    if (value == status) return name;
  return "UnavailableOther";
}

std::optional<BeaconDependencyStatus> BeaconApp::StatusNamed(std::string_view name) {
  for (auto [value, text] : kNames)
    if (name == text) return value;
  return std::nullopt;
}

void BeaconApp::ApplySettings() {
  const nlohmann::json& section = GameSettings::Get(kSettingsKey);
  // A missing section or key is normal and silently keeps the present status.
  if (!section.is_object() || !section.contains("dependencyCheck")) return;
  const nlohmann::json& check = section["dependencyCheck"];
  // Testing the type first matters because get<std::string>() throws on a number; a value such as
  // 3 becomes nullopt and ends in the same warning as an unknown name.
  if (auto status = check.is_string() ? StatusNamed(check.get<std::string>()) : std::nullopt)
    dependencyCheck = *status;
  else
    Log::Warning("settings.json: demoAnalytics.dependencyCheck: not a dependency status: " + check.dump());
}

// References from DefaultInstance() dangle after this, and the next call makes a new object.
void BeaconApp::Reset() { default_.reset(); }
