// The store file as the game reads it at start: any text must be refused
// with a reason or read into values, and what was read must survive a save
// and a read back unchanged.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/prefs/PreferenceDocument.h"

namespace {
bool Same(const PreferenceValue& a, const PreferenceValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a)) {
    const float y = std::get<float>(b);
    return (std::isnan(*x) && std::isnan(y)) || *x == y;
  }
  return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  PreferenceMap read;
  if (PreferenceDocument::Decode(text, read)) return 0;
  const auto saved = PreferenceDocument::Encode(read);
  if (!saved) std::abort();  // a store that was read could not be written back
  PreferenceMap again;
  if (PreferenceDocument::Decode(*saved, again)) std::abort();
  if (again.size() != read.size()) std::abort();
  for (const auto& [key, value] : read) {
    const auto it = again.find(key);
    if (it == again.end() || !Same(value, it->second)) std::abort();
  }
  return 0;
}
