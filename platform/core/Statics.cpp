/*
 * Keeps two name-keyed lists, one of fields and one of operations, filled by registration and
 * searched from the front. Reads, writes and resets go through the callbacks stored with each
 * entry, so nothing here knows a field's type. When a name is registered twice, the first entry
 * answers lookups, while ResetAll still resets both.
 */
#include "platform/core/Statics.h"

#include <algorithm>

namespace {
// Built on first use, so static initialisers elsewhere can register before this file's own statics
// are set up.
std::vector<Statics::Entry>& Registry() {
  static std::vector<Statics::Entry> entries;
  return entries;
}
std::vector<std::pair<std::string, std::function<void()>>>& Operations() {
  static std::vector<std::pair<std::string, std::function<void()>>> operations;
  return operations;
}
// The pointer lasts only until the next Add, which may reallocate the vector.
const Statics::Entry* FindEntry(const std::string& name) {
  for (const auto& e : Registry())
    if (e.name == name) return &e;
  return nullptr;
}
}  // namespace

void Statics::RegisterReset(std::string name, std::function<void()> reset) {
  Add({std::move(name), std::move(reset), {}, {}, {}});
}

void Statics::Add(Entry entry) { Registry().push_back(std::move(entry)); }

void Statics::ResetAll() {
  for (auto& e : Registry()) e.reset();
}

nlohmann::json Statics::Dump() {
  auto out = nlohmann::json::object();
  for (const auto& e : Registry())
    if (e.read) out[e.name] = e.read();
  return out;
}

std::optional<nlohmann::json> Statics::Read(const std::string& name) {
  const Entry* e = FindEntry(name);
  if (!e || !e->read) return std::nullopt;
  return e->read();
}

std::optional<std::string> Statics::Write(const std::string& name, const std::string& text) {
  const Entry* e = FindEntry(name);
  // A reset-only entry has no read and is reported as unknown here, although Has returns true for
  // it.
  if (!e || !e->read) return "unknown static '" + name + "'";
  if (!e->write) return "static '" + name + "' cannot be set";
  if (!e->write(text))
    return "'" + text + "' is not a value for " + name + (e->accepts.empty() ? "" : ", which takes " + e->accepts);
  return std::nullopt;
}

bool Statics::Has(const std::string& name) { return FindEntry(name) != nullptr; }

const std::vector<Statics::Entry>& Statics::Entries() { return Registry(); }

void Statics::RegisterOperation(std::string name, std::function<void()> operation) {
  Operations().emplace_back(std::move(name), std::move(operation));
}

bool Statics::Call(const std::string& name) {
  for (auto& [n, op] : Operations())
    if (n == name) {
      op();
      return true;
    }
  return false;
}
