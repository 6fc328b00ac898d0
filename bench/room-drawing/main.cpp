// Writes what the fullest room draws on a landscape phone, as JSON on standard
// output: two frames of its render list half a second apart, once the entry
// pause is over. The peer page of the browser benchmark is built from it, so
// it shows the same sprites at the same places in the same order.
//
//   tidyrush-room-drawing --content DIR
//
// DIR is the content as the web game reads it (the pack laid over content/),
// so that every quad names its atlas page and place.
#include <cstdio>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/BenchGame.h"
#include "game/state/GameData.h"
#include "platform/core/SceneObject.h"
#include "platform/render/list/RenderList.h"

namespace {
nlohmann::json ColorJson(Color c) { return {c.r, c.g, c.b, c.a}; }

nlohmann::json FrameJson(const RenderList& list) {
  auto quads = nlohmann::json::array();
  for (const RenderQuad& q : list.quads()) {
    auto corners = nlohmann::json::array();
    for (const RenderVertex& v : q.corners) corners.push_back({v.position.x, v.position.y, v.uv.x, v.uv.y});
    quads.push_back({{"object", q.source ? q.source->Path() : ""},
                     {"page", q.page},
                     {"clip", q.clip},
                     {"color", ColorJson(q.premultipliedColor)},
                     {"corners", corners}});
  }
  auto texts = nlohmann::json::array();
  for (const TextRun& t : list.texts())
    texts.push_back({{"object", t.source ? t.source->Path() : ""},
                     {"text", t.text},
                     {"x", t.position.x},
                     {"y", t.position.y},
                     {"width", t.width},
                     {"lineHeight", t.lineHeight},
                     {"fontSize", t.fontSize},
                     {"clip", t.clip},
                     {"color", ColorJson(t.premultipliedColor)}});
  auto clips = nlohmann::json::array();
  for (const Rect& r : list.clips()) clips.push_back({r.xMin, r.yMin, r.xMax, r.yMax});
  return {{"quads", quads}, {"texts", texts}, {"clips", clips}};
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--content") {
    std::fprintf(stderr, "usage: tidyrush-room-drawing --content DIR\n");
    return 2;
  }
  HeadlessOptions options = BenchGameOptions();
  options.contentDir = argv[2];
  Log::SetEcho(false);
  Preferences::SetInt("TUTORIAL", 1);
  HeadlessRuntime runtime(options);
  RoomScene::selectedRoom = GameData::kRoomCount;
  if (!runtime.LoadScene("Room")) {
    std::fprintf(stderr, "tidyrush-room-drawing: the Room scene could not be loaded from %s\n", argv[2]);
    return 1;
  }
  runtime.Seconds(2.5);
  const RenderList& list = runtime.game().renderer().list();
  nlohmann::json out = {{"room", GameData::kRoomCount},
                        {"screen", {list.screenSize.x, list.screenSize.y}},
                        {"pixelRatio", options.pixelRatio},
                        {"clearColor", ColorJson(list.clearColor)},
                        {"first", FrameJson(list)}};
  runtime.Seconds(0.5);
  out["second"] = FrameJson(list);
  std::cout << out.dump() << "\n";
  return 0;
}
