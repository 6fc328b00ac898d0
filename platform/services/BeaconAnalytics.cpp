/*
 * Turns each event into one JSON line and passes it to the log and then to the sink, if there is
 * one. An atomic flag gates this before any text is built. The sink pointer is read and replaced
 * under a mutex, and Reset clears the flag but leaves the sink installed.
 */
#include "platform/services/BeaconAnalytics.h"

#include <atomic>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/services/BeaconApp.h"

namespace {
std::atomic<bool> collecting{false};
std::mutex sinkMutex;
std::shared_ptr<AnalyticsSink> installedSink;

std::shared_ptr<AnalyticsSink> CurrentSink() {
  // Returning a copy of the shared_ptr keeps the sink alive during Write even if SetSink replaces
  // it meanwhile, and the mutex is not held while writing.
  std::lock_guard lock(sinkMutex);
  return installedSink;
}

// The sink belongs to the backend and outlives program resets; collection does not.
const StaticsRegistrar kBeaconAnalyticsStatics([] { Statics::RegisterReset("BeaconAnalytics", BeaconAnalytics::Reset); });
}  // namespace

void BeaconAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  if (!BeaconApp::HasDefaultInstance()) {
    Log::Warning("Beacon: collection switched before the application was made");
    return;
  }
  collecting = enabled;
}

bool BeaconAnalytics::collectionEnabled() { return collecting; }

void BeaconAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void BeaconAnalytics::LogEvent(const std::string& name, const std::vector<BeaconParameter>& parameters) {
  if (!collecting) return;
  const std::string line = EventLine(name, parameters);
  Log::Info("Beacon event " + line);
  if (auto sink = CurrentSink()) sink->Write(line);
}

void BeaconAnalytics::SetSink(std::shared_ptr<AnalyticsSink> sink) {
  std::lock_guard lock(sinkMutex);
  installedSink = std::move(sink);
}

std::string BeaconAnalytics::EventLine(const std::string& name, const std::vector<BeaconParameter>& parameters) {
  // The ordered variant keeps keys as inserted; plain json would sort them.
  nlohmann::ordered_json event;
  event["time"] = Device::Now().ToIso();
  event["event"] = name;
  auto list = nlohmann::ordered_json::array();
  for (const auto& p : parameters) {
    nlohmann::ordered_json entry;
    entry["name"] = p.name;
    std::visit([&](const auto& v) { entry["value"] = v; }, p.value);
    list.push_back(std::move(entry));
  }
  event["parameters"] = std::move(list);
  // Indent -1 keeps the event on a single line. The replace handler substitutes invalid UTF-8,
  // where the default one would throw.
  return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void BeaconAnalytics::Reset() { collecting = false; }
