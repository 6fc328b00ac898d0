#pragma once
// What the page's query hook (`window.tidyrush`) answers, as JSON text: the
// state dump, and one object by path with its fields and screen place.
#include <string>

#include "platform/backends/common/StateDump.h"

class RenderList;

class WebQueryHook {
 public:
  explicit WebQueryHook(const RenderList& lastFrame) : lastFrame_(lastFrame) {}

  // The state dump with the backend's own state under "backend".
  std::string Dump(const std::string& objectPath, nlohmann::json backend);
  // "null" when no object, active or not, has that path.
  std::string Object(const std::string& objectPath) const;

 private:
  const RenderList& lastFrame_;
  StateDump dump_;
};
