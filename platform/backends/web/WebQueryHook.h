#pragma once
// What the page's query hook (`window.tidyrush`) answers, as JSON text: the
// state dump, and one object by path with its fields and screen place; and
// the simulator's `set` for tests.
#include <cstddef>
#include <string>

#include "platform/backends/common/StateDump.h"

class RenderList;

class WebQueryHook {
 public:
  // Longer texts are refused by `Set`: a static's value is a number, a name
  // or a short list, and this is far above any of them.
  static constexpr std::size_t kMaxValueBytes = 1 << 20;

  // Also makes the page's calls pass long texts through the heap (see the .cpp).
  explicit WebQueryHook(const RenderList& lastFrame);

  // The state dump with the backend's own state under "backend".
  std::string Dump(const std::string& objectPath, nlohmann::json backend);
  // "null" when no object, active or not, has that path.
  std::string Object(const std::string& objectPath) const;
  // A static set from text: "null", or the problem as a JSON text.
  static std::string Set(const char* name, const char* value);

 private:
  const RenderList& lastFrame_;
  StateDump dump_;
};
