/*
 * Checks identifiers against one exact form and keeps the single flag that says the SDK is
 * initialised. The adverts call LoadRefusal before they ask the network for a fill, so a load
 * needs an earlier Initialize with a well-formed application identifier. Reset, registered with
 * Statics, puts the flag back to false.
 */
#include "platform/services/KestrelAds.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"

namespace {
const StaticsRegistrar kKestrelAdsStatics([] { Statics::RegisterReset("KestrelAds", KestrelAds::Reset); });

bool Digits(const std::string& s, std::size_t from, std::size_t count) {
  return s.size() >= from + count &&
         std::all_of(s.begin() + from, s.begin() + from + count, [](unsigned char c) { return std::isdigit(c); });
}

// The length is compared first, which keeps the later indexing in range: 16 prefix characters, 16
// digits, the separator at index 32 and 10 digits from index 33 make 43.
bool HasForm(const std::string& id, char separator) {
  const std::size_t prefix = std::strlen(KestrelAds::kIdentifierPrefix);
  return id.size() == prefix + 16 + 1 + 10 && id.compare(0, prefix, KestrelAds::kIdentifierPrefix) == 0 &&
         Digits(id, prefix, 16) && id[prefix + 16] == separator && Digits(id, prefix + 17, 10);
}
}  // namespace

void KestrelAds::Initialize(const std::string& applicationId) {
  if (!IsApplicationIdentifier(applicationId)) {
    Log::Warning("Kestrel: '" + applicationId + "' is not an application identifier; no adverts will load");
    return;
  }
  initialized_ = true;
  Log::Info("Kestrel: initialised for " + applicationId);
}

bool KestrelAds::IsApplicationIdentifier(const std::string& id) { return HasForm(id, '~'); }

bool KestrelAds::IsUnitIdentifier(const std::string& id) { return HasForm(id, '/'); }

std::string KestrelAds::LoadRefusal(const std::string& unitId) {
  if (!initialized_) return "Kestrel is not initialised";
  if (!IsUnitIdentifier(unitId)) return "Invalid ad unit identifier '" + unitId + "'";
  return "";
}
