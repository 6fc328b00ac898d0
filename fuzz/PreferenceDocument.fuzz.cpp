// The store file as the game reads it at start, value by value. Any text must
// be refused with a reason or read into values, a key that was dropped is
// never among them, and what was read must survive a save and a read back
// unchanged. The same bytes also stand as the one value of a key between good
// ones: whatever they hold, the key before them is never lost with them.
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

void Check(const PreferenceDocument::Reading& read) {
  if (read.damage) {
    if (!read.values.empty() || !read.dropped.empty()) std::abort();
    return;
  }
  for (const std::string& key : read.dropped)
    if (read.values.contains(key)) std::abort();  // a dropped key came back
  const auto saved = PreferenceDocument::Encode(read.values);
  if (!saved) std::abort();  // a store that was read could not be written back
  const auto again = PreferenceDocument::Decode(*saved);
  if (again.damage || !again.dropped.empty() || again.values.size() != read.values.size()) std::abort();
  for (const auto& [key, value] : read.values) {
    const auto it = again.values.find(key);
    if (it == again.values.end() || !Same(value, it->second)) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Check(PreferenceDocument::Decode(bytes));

  const auto spliced = PreferenceDocument::Decode(
      R"({"format":"tidyrush-prefs","version":1,"values":{"Before":{"int":7},"Fuzzed":)" + bytes +
      R"(,"After":{"string":"kept"}}})");
  Check(spliced);
  // The first of a key given twice wins, so nothing the bytes hold can replace it.
  if (!spliced.damage) {
    const auto before = spliced.values.find("Before");
    if (before == spliced.values.end() || before->second != PreferenceValue(7)) std::abort();
  }
  return 0;
}
