#pragma once
// The Kestrel advertising SDK's entry point. Identifiers have the network's
// form: "kestrel-app-pub-" and a 16-digit publisher number, then "~" and a
// 10-digit application number (the application) or "/" and a 10-digit unit
// number (an advert unit).
#include <string>

class KestrelAds {
 public:
  static constexpr const char* kIdentifierPrefix = "kestrel-app-pub-";

  static void Initialize(const std::string& applicationId);

  static bool IsApplicationIdentifier(const std::string& id);
  static bool IsUnitIdentifier(const std::string& id);
  // Why a load with this unit cannot start, or "" when it can.
  static std::string LoadRefusal(const std::string& unitId);
  static void Reset() { initialized_ = false; }

 private:
  static inline bool initialized_ = false;
};
