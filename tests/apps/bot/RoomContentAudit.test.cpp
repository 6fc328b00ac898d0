/*
 * Breaks one JSON file at a time in a private copy of the content and expects the audit to print a
 * line that begins with the case's text. The untouched copy is audited first, and its lines are
 * subtracted from every later run, so only what the break brought in counts. All cases share the
 * one folder, so each puts its file back before the next begins.
 */
#include "apps/bot/RoomContentAudit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/core/Log.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// The game's content in a folder of its own, so each case can break one thing
// and see the audit name it; problems the content already has are left out.
class RoomContentAuditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // The process id keeps test processes running side by side out of each other's folders.
    folder = fs::path(testing::TempDir()) / ("audit-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(fs::path(TIDY_SOURCE_DIR) / "content", folder, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Audits what is on disk at the moment of the call, so a change to a json value counts only
  // after Write.
  std::vector<std::string> Audit() {
    HeadlessOptions options;
    options.contentDir = folder.string();
    return ContentProblem::Lines(RoomContentAudit::Run(options));
  }
  json Read(const std::string& file) { return json::parse(std::ifstream(folder / file)); }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next audit opens it.
  void Write(const std::string& file, const json& document) { std::ofstream(folder / file) << document.dump(1); }
  void Edit(const std::string& file, const std::function<void(json&)>& change) {
    json document = Read(file);
    change(document);
    Write(file, document);
  }

  // A node of a scene by its path of names.
  static json& Node(json& scene, const std::string& path) {
    // Goes down one name at a time: for "A/B" it finds A among the scene's objects, then B among
    // A's children. The reference returned points into the scene passed in, so assigning through
    // it edits that document.
    json* nodes = &scene["objects"];
    json* found = nullptr;
    std::size_t begin = 0;
    // At the last name, end becomes npos and the loop stops before the wrapped begin is used.
    for (std::size_t end = 0; end != std::string::npos; begin = end + 1) {
      end = path.find('/', begin);
      const std::string name = path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
      auto it = std::find_if(nodes->begin(), nodes->end(), [&](const json& n) { return n.value("name", "") == name; });
      EXPECT_NE(it, nodes->end()) << name << " in " << path;
      found = &*it;
      if (end != std::string::npos) nodes = &(*found)["children"];
    }
    return *found;
  }
  static json& Component(json& node, const std::string& type) {
    for (json& c : node["components"])
      if (c["type"] == type) return c;
    // A missing component marks the test as failed; the node is returned only because a reference
    // must refer to something.
    ADD_FAILURE() << "no " << type;
    return node;
  }

  fs::path folder;
};

TEST_F(RoomContentAuditTest, NamesEachBrokenPlaceFormAreaAndSoundByFileObjectAndField) {
  const std::vector<std::string> before = Audit();
  const struct {
    const char* what;
    const char* file;
    std::function<void(json&)> breakIt;
    const char* line;
  } cases[] = {
      {"a hint twin moved", "Scenes/Room.json",
       [](json& s) {
         // Only the hint side moves, yet the expected line names the object under RoomCanvas.
         Node(s, "HintCanvas/HelpImageBG/Room3/A14")["position"] = {0, -300};
       },
       "Scenes/Room.json: RoomCanvas/ImageBG/Room3/A14: localPosition: the hint twin lies elsewhere"},
      {"a hint twin gone", "Scenes/Room.json",
       [](json& s) {
         json& group = Node(s, "HintCanvas/HelpImageBG/Room3")["children"];
         group.erase(std::find_if(group.begin(), group.end(), [](const json& n) { return n["name"] == "E2"; }));
       },
       "Scenes/Room.json: HintCanvas/HelpImageBG/Room3/E2: missing: the hint twin of the end anchor of Cactus*1"},
      {"an object too small to touch", "Items/Room1.json",
       [](json& c) {
         // The height stays ample; the narrow width alone has to bring the report.
         Component(c["templates"]["Candle"], "BoxCollider2D")["size"] = {0.5, 3};
       },
       "Items/Room1.json: Candle: BoxCollider2D.size: touch area"},
      {"a start anchor under the tool slots", "Scenes/Room.json",
       [](json& s) {
         // Both twins move together, so the place is wrong without the twins disagreeing as well.
         for (const char* twin : {"RoomCanvas/ImageBG/Room2/A25", "HintCanvas/HelpImageBG/Room2/A25"})
           Node(s, twin)["position"] = {-1050, 0};
       },
       "Scenes/Room.json: RoomCanvas/ImageBG/Room2/A25: localPosition: the start anchor of HairGel lies under "
       "Canvas/HUD/LeftPanel on an 844x390 phone"},
      {"an object wholly under the tool slots", "Scenes/Room.json",
       [](json& s) {
         // A hundred units further left than the case before, which turns a covered anchor into an
         // object with no reachable part.
         for (const char* twin : {"RoomCanvas/ImageBG/Room2/A25", "HintCanvas/HelpImageBG/Room2/A25"})
           Node(s, twin)["position"] = {-1150, 0};
       },
       "Scenes/Room.json: RoomCanvas/ImageBG/Room2/A25: localPosition: HairGel cannot be touched anywhere on an "
       "844x390 phone"},
      {"a place above the drag border", "Scenes/Room.json",
       [](json& s) {
         for (const char* twin : {"RoomCanvas/ImageBG/Room5/E1", "HintCanvas/HelpImageBG/Room5/E1"})
           Node(s, twin)["position"] = {0, 700};
       },
       "Scenes/Room.json: RoomCanvas/ImageBG/Room5/E1: localPosition: the end anchor of Scissors_A lies beyond the "
       "drag border (TopLeftBorder), out of"},
      {"a placed form without a sprite", "Items/Room4.json",
       [](json& c) { Component(c["templates"]["BookBlue_B"], "SpriteRenderer")["sprite"] = nullptr; },
       "Items/Room4.json: BookBlue_B: SpriteRenderer.sprite: shows no sprite"},
      {"a silent sound manager", "Prefabs/SoundManager.json",
       [](json& p) {
         // The clip is removed from the child, but the expected line names the manager and its
         // error field.
         for (json& child : p["children"])
           if (child["name"] == "Error") child["components"][0]["clip"] = nullptr;
       },
       "Prefabs/SoundManager.json: SoundManager: error: plays no sound from sounds.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const json kept = Read(c.file);
    Edit(c.file, c.breakIt);
    std::vector<std::string> found;
    for (const std::string& line : Audit())
      if (std::find(before.begin(), before.end(), line) == before.end()) found.push_back(line);
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& line) {
      // rfind from position 0 matches only at the start, so a case may leave out the end of the
      // line.
      return line.rfind(c.line, 0) == 0;
    })) << testing::PrintToString(found);
    // The check above is an EXPECT, not an ASSERT, so a failed case still gets here and the next
    // one starts from whole content.
    Write(c.file, kept);
  }
}
}  // namespace
