#include "platform/backends/web/WebQueryHook.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "platform/backends/common/ObjectProbe.h"
#include "platform/core/Statics.h"

namespace {
// Log lines and names may hold broken UTF-8; the hook must still answer.
std::string Text(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// The page calls the game through Emscripten's ccall, which copies every text
// argument onto the wasm stack (5 MB, four bytes reserved a character): a
// text of about 1.3 MB or more ran past the stack's end and stopped the game
// ("memory access out of bounds"). Texts longer than a few kilobytes are put
// on the heap instead, and given back once the call returns.
EM_JS(void, PassLongTextsOnTheHeap, (), {
  if (Module.ccallOnStack) return;
  var onStack = Module.ccallOnStack = Module["ccall"];
  Module["ccall"] = function(ident, returnType, argTypes, args, opts) {
    var onHeap = [];
    if (args) {
      argTypes = argTypes.slice();
      args = args.slice();
      for (var i = 0; i < args.length; i++) {
        if (argTypes[i] !== "string" || typeof args[i] !== "string" || args[i].length < 4096) continue;
        var size = lengthBytesUTF8(args[i]) + 1;
        var text = _malloc(size);
        if (text) stringToUTF8(args[i], text, size);
        onHeap.push(text);
        argTypes[i] = "number";
        args[i] = text;
      }
    }
    try {
      return onStack(ident, returnType, argTypes, args, opts);
    } finally {
      onHeap.forEach(function(text) { if (text) Module["_tidy_web_release_text"](text); });
    }
  };
});
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tidy_web_release_text(char* text) { std::free(text); }

WebQueryHook::WebQueryHook(const RenderList& lastFrame) : lastFrame_(lastFrame) { PassLongTextsOnTheHeap(); }

std::string WebQueryHook::Dump(const std::string& objectPath, nlohmann::json backend) {
  nlohmann::json j = dump_.Take(objectPath);
  j["backend"] = std::move(backend);
  return Text(j);
}

std::string WebQueryHook::Object(const std::string& objectPath) const {
  const SceneObject* object = StateDump::FindByPath(objectPath);
  return object ? Text(ObjectProbe::Describe(*object, lastFrame_)) : "null";
}

std::string WebQueryHook::Set(const char* name, const char* value) {
  // A null text is one the heap had no room for.
  if (!name || !value) return Text("the text could not be passed to the game");
  if (const std::size_t bytes = std::strlen(value); bytes > kMaxValueBytes)
    return Text("the value is " + std::to_string(bytes) + " bytes long; a value takes at most " +
                std::to_string(kMaxValueBytes));
  const auto problem = Statics::Write(name, value);
  return problem ? Text(*problem) : "null";
}
