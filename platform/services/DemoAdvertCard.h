#pragma once
// The demo advertising network's full-screen card, drawn by the engine from
// a template (content/Prefabs/Ads): an interstitial closes with its close
// button; a rewarded video counts down `videoSeconds` of real time and ends
// Finished, or Skipped with its skip button. Either may send the player to
// the advertiser. The card removes itself when it ends.
//
// A real network's advert covers the game and the engine stops until it
// closes; this one is drawn by the engine, so it holds the game instead
// (Engine::Hold) from Begin until it ends: no room time is lost behind it.
// It counts its own time, and its buttons animate, on real time. The back key
// closes it (a video ends Skipped) and reaches nothing under it.
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

class DemoAdvertCard : public Behaviour {
 public:
  enum class End { Closed, Skipped, Finished };
  struct Callbacks {
    std::function<void(End)> ended;
    std::function<void()> leftApplication;  // empty: the card offers no way to the advertiser
  };

  Ref<Text> networkLabel;
  Ref<Text> countdownLabel;
  Ref<SceneObject> learnMoreButton;
  // 0: an interstitial.
  float videoSeconds = 0;

  // `skipAtOnce`: the viewer skips the video as soon as it shows.
  void Begin(const std::string& networkName, Callbacks callbacks, bool skipAtOnce);
  bool isVideo() const { return videoSeconds > 0; }
  double secondsLeft() const;
  bool hasEnded() const { return ended_; }

  void Update() override;
  void OnDestroy() override;
  void CloseClick();
  void SkipClick();
  void LearnMoreClick();

 private:
  void Finish(End end);
  void ShowCountdown();
  void HoldGame(bool held);

  Callbacks callbacks_;
  double watched_ = 0;
  bool skipAtOnce_ = false;
  bool ended_ = false;
};
