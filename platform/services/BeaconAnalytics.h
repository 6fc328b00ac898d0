#pragma once
// The analytics service's event log. Collection starts switched off and is
// switched on once the default application exists. Every event collected is
// written to the log ("Beacon event " and the event's JSON) and to the sink
// the backend installed, one JSON text per event:
//
//   {"time":"2026-01-01T12:00:00","event":"level_end",
//    "parameters":[{"name":"arena_1_level_id","value":"level_3"},{"name":"value","value":5}]}
//
// Parameters keep their order; text values are JSON texts, whole numbers JSON numbers.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AnalyticsSink.h"
#include "platform/services/BeaconParameter.h"

class BeaconAnalytics {
 public:
  // The service's standard names.
  static constexpr const char* EventTutorialBegin = "tutorial_begin";
  static constexpr const char* EventTutorialComplete = "tutorial_complete";
  static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
  static constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
  static constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
  static constexpr const char* ParameterValue = "value";

  // Refused with a warning line before BeaconApp::DefaultInstance() has made the application.
  static void SetAnalyticsCollectionEnabled(bool enabled);
  static bool collectionEnabled();

  // Dropped while collection is off.
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::vector<BeaconParameter>& parameters);

  // The backend's sink (null: the log only).
  static void SetSink(std::shared_ptr<AnalyticsSink> sink);

  static std::string EventLine(const std::string& name, const std::vector<BeaconParameter>& parameters);
  static void Reset();
};
