#include "platform/backends/web/WebQueryHook.h"

#include "platform/backends/common/ObjectProbe.h"

namespace {
// Log lines and names may hold broken UTF-8; the hook must still answer.
std::string Text(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }
}  // namespace

std::string WebQueryHook::Dump(const std::string& objectPath, nlohmann::json backend) {
  nlohmann::json j = dump_.Take(objectPath);
  j["backend"] = std::move(backend);
  return Text(j);
}

std::string WebQueryHook::Object(const std::string& objectPath) const {
  const SceneObject* object = StateDump::FindByPath(objectPath);
  return object ? Text(ObjectProbe::Describe(*object, lastFrame_)) : "null";
}
