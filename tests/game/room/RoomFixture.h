#pragma once
// Scenario tests in a room: the real content, headless, entered the way the
// map enters it.
#include <string>
#include <vector>

#include "game/room/RoomScene.h"
#include "game/services/AdsManager.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/Template.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/DemoAdNetwork.h"
#include "tests/support/GameHarness.h"

class RoomFixture : public GameHarness {
 protected:
  // A fresh program in room `room`, after its first frame.
  void Enter(int room, HeadlessOptions options = DefaultOptions()) {
    Boot(std::move(options));
    Reenter(room);
  }
  // The same program, entering `room` next.
  void Reenter(int room) {
    RoomScene::selectedRoom = room;
    ASSERT_TRUE(Load("Room"));
    Frames(1);
  }
  // A fresh program whose tutorial was shown before, in room `room` once
  // its entry pause is over.
  void EnterPlaying(int room) {
    Boot();
    Preferences::SetInt("TUTORIAL", 1);
    Reenter(room);
    Seconds(2.1);
  }
  // The advert component as the first scene makes it, on networks with this
  // fill; its loads have settled.
  AdsManager* StartAds(DemoAdNetwork::Fill kestrel, DemoAdNetwork::Fill osprey) {
    DemoAdNetwork::SetKestrelFill(kestrel);
    DemoAdNetwork::SetOspreyFill(osprey);
    SceneObject* object = ResourceStore::Current().LoadTemplate("Prefabs/AdsManager")->Instantiate();
    Frames(1);
    return object ? object->GetComponent<AdsManager>() : nullptr;
  }
  // Game time passes until `text` is logged, at most `limit` seconds; the
  // seconds waited, or a negative number if it never came.
  double SecondsUntilLogged(const std::string& text, double limit) {
    const std::uint64_t from = Log::LastSequence();
    for (double waited = 0; waited <= limit; waited += 1.0 / 60) {
      for (const auto& line : Log::Since(from))
        if (line.text == text) return waited;
      Frames(1);
    }
    return -1;
  }
  static int TimesLogged(const std::string& text) {
    int n = 0;
    for (const auto& line : Log::Lines()) n += line.text == text;
    return n;
  }
  bool IsOpen(const std::string& popup) { return Any("Canvas/PopUps/" + popup)->activeSelf(); }

  // Warnings and errors logged so far.
  static std::vector<std::string> Problems() {
    std::vector<std::string> out;
    for (const auto& line : Log::Lines())
      if (line.channel != LogChannel::Info) out.push_back(line.text);
    return out;
  }
  SceneObject* Camera() { return Find("Main Camera"); }
  void Report(Vec3 where = {0, 0, 0}) { Camera()->SendMessage("TaskCompleted", where); }
};
