/*
 * Simulates an advert network whose answers are chosen by settings, statics or code. A load
 * request goes to ServiceWorker with the fill of that moment, or waits in heldLoads_ while the
 * fill is Loading until SetKestrelFill releases it. Both kinds of advert go through Open, which
 * instantiates a template, starts its card and remembers it in card_ so that a second cannot open
 * over an unfinished one. Two tables supply the names used for parsing and display.
 */
#include "platform/services/DemoAdNetwork.h"

#include <array>
#include <utility>

#include "platform/content/GameSettings.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/Template.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StartupHooks.h"
#include "platform/core/Statics.h"
#include "platform/services/ServiceWorker.h"

namespace {
constexpr std::array<std::pair<DemoAdNetwork::Fill, const char*>, 3> kFills{{
    {DemoAdNetwork::Fill::Ready, "ready"},
    {DemoAdNetwork::Fill::Loading, "loading"},
    {DemoAdNetwork::Fill::None, "none"},
}};
constexpr std::array<std::pair<DemoAdNetwork::Outcome, const char*>, 3> kOutcomes{{
    {DemoAdNetwork::Outcome::Finish, "finish"},
    {DemoAdNetwork::Outcome::Skip, "skip"},
    {DemoAdNetwork::Outcome::Fail, "fail"},
}};

// A value missing from the table gets the first row's name, which for fills is "ready".
template <class Table>
const char* NameIn(const Table& table, decltype(table[0].first) value) {
  for (auto [v, name] : table)
    if (v == value) return name;
  return table[0].second;
}
// The match is exact, so "Ready" is not found where "ready" is. Here decltype gives the member's
// declared type, so kFills yields an optional<Fill>.
template <class Table>
auto ValueIn(const Table& table, const std::string& name) -> std::optional<decltype(table[0].first)> {
  for (auto [v, text] : table)
    if (name == text) return v;
  return std::nullopt;
}

// A setting shown by name in dumps and set by name through the network's own setter.
template <class Table, class Value>
Statics::Entry NamedEntry(std::string name, const Table& table, Value (*get)(), void (*set)(Value)) {
  Statics::Entry e;
  e.name = std::move(name);
  e.reset = [] {};  // DemoAdNetwork::Reset puts all of them back
  // The table is captured by reference, so it must have static storage like kFills and kOutcomes;
  // a local table would dangle once this function returns.
  e.read = [&table, get] { return nlohmann::json(NameIn(table, get())); };
  e.write = [&table, set](const std::string& text) {
    auto value = ValueIn(table, text);
    // Going through the setter matters for kestrelFill, whose setter also releases held loads. An
    // unknown name changes nothing and returns false.
    if (value) set(*value);
    return value.has_value();
  };
  return e;
}

const StaticsRegistrar kDemoAdNetworkStatics([] {
  Statics::Add(NamedEntry("DemoAdNetwork.kestrelFill", kFills, DemoAdNetwork::kestrelFill, DemoAdNetwork::SetKestrelFill));
  Statics::Add(NamedEntry("DemoAdNetwork.ospreyFill", kFills, DemoAdNetwork::ospreyFill, DemoAdNetwork::SetOspreyFill));
  Statics::Add(NamedEntry("DemoAdNetwork.outcome", kOutcomes, DemoAdNetwork::outcome, DemoAdNetwork::SetOutcome));
  Statics::Register("DemoAdNetwork.rewardType", DemoAdNetwork::rewardType);
  Statics::Register("DemoAdNetwork.rewardAmount", DemoAdNetwork::rewardAmount);
  Statics::Register("DemoAdNetwork.advertiserAddress", DemoAdNetwork::advertiserAddress);
  Statics::RegisterReset("DemoAdNetwork", DemoAdNetwork::Reset);
  StartupHooks::Add("DemoAdNetwork.ApplySettings", DemoAdNetwork::ApplySettings);
});
}  // namespace

void DemoAdNetwork::SetKestrelFill(Fill fill) {
  // Stored before anything is released, so a settle function that requests another load sees the
  // new fill.
  kestrelFill_ = fill;
  if (fill == Fill::Loading) return;
  // The exchange empties heldLoads_ first, so each function is handed over once and new requests
  // cannot disturb the loop. Two held loads and a change to None give two calls with false.
  for (auto& settle : std::exchange(heldLoads_, {}))
    ServiceWorker::Run([settle = std::move(settle), filled = fill == Fill::Ready] { settle(filled); });
}

void DemoAdNetwork::SetOspreyFill(Fill fill) { ospreyFill_ = fill == Fill::Ready ? Fill::Ready : Fill::None; }

void DemoAdNetwork::RequestKestrelFill(std::function<void(bool filled)> settle) {
  if (kestrelFill_ == Fill::Loading) {
    heldLoads_.push_back(std::move(settle));
    return;
  }
  // The answer is fixed here, so a fill changed before the worker runs this does not affect it.
  ServiceWorker::Run([settle = std::move(settle), filled = kestrelFill_ == Fill::Ready] { settle(filled); });
}

DemoAdvertCard* DemoAdNetwork::OpenInterstitial(const std::string& networkName, DemoAdvertCard::Callbacks callbacks) {
  return Open(kInterstitialTemplate, networkName, std::move(callbacks), false);
}

DemoAdvertCard* DemoAdNetwork::OpenVideo(const std::string& networkName, DemoAdvertCard::Callbacks callbacks) {
  // The outcome is read when the video opens; changing it later leaves a running card as it was.
  return Open(kVideoTemplate, networkName, std::move(callbacks), outcome_ == Outcome::Skip);
}

DemoAdvertCard* DemoAdNetwork::Open(const char* templatePath, const std::string& networkName,
                                    DemoAdvertCard::Callbacks callbacks, bool skipAtOnce) {
  // An ended card no longer counts, so the next may open from its ended callback. When Open
  // returns nullptr, the callbacks are dropped without being called.
  if (card() || !ResourceStore::HasCurrent()) return nullptr;
  auto cardTemplate = ResourceStore::Current().LoadTemplate(templatePath);
  SceneObject* root = cardTemplate ? cardTemplate->Instantiate(nullptr) : nullptr;
  if (!root) return nullptr;
  auto* card = root->GetComponent<DemoAdvertCard>();
  if (!card) {
    Log::Error(std::string(templatePath) + ": the advert has no DemoAdvertCard");
    // The template is already instantiated at this point, so its root would be left behind
    // untracked if it were not destroyed.
    SceneObject::Destroy(root);
    return nullptr;
  }
  root->DontDestroyOnLoad();
  // Begin never ends the card itself: even skipAtOnce waits for Update, so the caller has the
  // pointer before a skip is reported.
  card->Begin(networkName, std::move(callbacks), skipAtOnce);
  card_ = card;
  return card;
}

const char* DemoAdNetwork::FillName(Fill fill) { return NameIn(kFills, fill); }
std::optional<DemoAdNetwork::Fill> DemoAdNetwork::FillNamed(const std::string& name) { return ValueIn(kFills, name); }
const char* DemoAdNetwork::OutcomeName(Outcome outcome) { return NameIn(kOutcomes, outcome); }
std::optional<DemoAdNetwork::Outcome> DemoAdNetwork::OutcomeNamed(const std::string& name) {
  return ValueIn(kOutcomes, name);
}

void DemoAdNetwork::ApplySettings() {
  const nlohmann::json& s = GameSettings::Get(kSettingsKey);
  if (!s.is_object()) return;
  // Returns nullopt for a missing key and for a wrong type, but only the wrong type warns.
  auto text = [&](const char* key) -> std::optional<std::string> {
    if (!s.contains(key)) return std::nullopt;
    if (s[key].is_string()) return s[key].get<std::string>();
    Log::Warning(std::string("settings.json: demoAdverts.") + key + ": expected a text");
    return std::nullopt;
  };
  auto apply = [&](const char* key, const auto& table, auto set) {
    auto name = text(key);
    if (!name) return;
    // Each key stands alone: an unknown name leaves its setting unchanged and the remaining keys
    // are still applied.
    if (auto value = ValueIn(table, *name)) set(*value);
    else Log::Warning(std::string("settings.json: demoAdverts.") + key + ": unknown value '" + *name + "'");
  };
  apply("kestrel", kFills, SetKestrelFill);
  apply("osprey", kFills, SetOspreyFill);
  apply("outcome", kOutcomes, SetOutcome);
  if (auto type = text("rewardType")) rewardType = *type;
  if (auto address = text("advertiserAddress")) advertiserAddress = *address;
  if (s.contains("rewardAmount")) {
    if (s["rewardAmount"].is_number()) rewardAmount = s["rewardAmount"].get<double>();
    else Log::Warning("settings.json: demoAdverts.rewardAmount: expected a number");
  }
}

void DemoAdNetwork::Reset() {
  // Assigned directly because SetKestrelFill(Ready) would settle the held loads, which are to be
  // discarded unanswered below.
  kestrelFill_ = Fill::Ready;
  ospreyFill_ = Fill::Ready;
  outcome_ = Outcome::Finish;
  heldLoads_.clear();
  // Finish is not called, so resetting does not report an end to the card's callbacks.
  card_.reset();
}
