#pragma once
// A random player for the whole game: from the splash screen on, it taps,
// drags, long-presses and presses back, mostly on what the screen offers
// (buttons, the room's objects, the tool slots) and sometimes anywhere; it
// waits, changes how the advert network and the remote side answer, moves the
// device's date back and forth, sends the game to the background and
// relaunches it on the same store. After every gesture it checks the game's
// invariants (GameInvariants) and stops at the first one broken.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "apps/monkey/GameInvariants.h"
#include "apps/monkey/ScreenTargets.h"
#include "platform/core/DateTime.h"

class HeadlessRuntime;
class InputDriver;

struct MonkeyOptions {
  std::string contentDir;
  long long events = 10000;
  double seconds = 0;  // wall-clock limit; 0: none
  std::uint64_t seed = 1;
  // From this event on, every event is printed with the state it leaves (0: never).
  long long traceFrom = 0;
};

class Monkey {
 public:
  static constexpr std::size_t kHistoryLength = 25;
  static constexpr std::size_t kLogLinesShown = 40;

  Monkey(MonkeyOptions options, std::ostream& out);
  ~Monkey();

  // 0 when every check held to the end; 1 at the first broken one, reported
  // on `out` with the seed, the event number and the last events.
  int Run();

  long long eventsDone() const { return event_; }
  const std::set<std::string>& scenesReached() const { return scenes_; }
  long long launches() const { return launches_; }

 private:
  void Launch();
  void Relaunch(bool quitFirst);
  void Frame();
  void Wait(double seconds);
  void PlayOneEvent();
  void Note(std::string description);
  void Trace();

  // Gestures
  void TapTarget(const std::vector<ScreenTarget>& targets);
  void TapRepeatedly(const std::vector<ScreenTarget>& targets);
  void DragTarget(const std::vector<ScreenTarget>& targets);
  void CancelledDrag(Vec2 from, Vec2 to, const std::string& what);
  void LongPressTarget(const std::vector<ScreenTarget>& targets);
  void TapAnywhere();
  void DragAnywhere();
  void Back();
  // The world around the game
  void ChangeAdverts();
  void ChangeRemoteValues();
  void MoveDate();
  void PauseAndResume();

  const ScreenTarget& Pick(const std::vector<ScreenTarget>& targets, bool wantsDrag);
  Vec2 Where(const ScreenTarget& target);
  // Where a purposeful drag of this target ends: its place, the bin or dirt.
  std::optional<Vec2> Destination(const ScreenTarget& target, const std::vector<ScreenTarget>& targets);
  Vec2 AnyPoint(float margin = 0);
  double DragSeconds();
  double Uniform(double low, double high);
  int Below(int bound);
  bool Chance(double probability);

  MonkeyOptions options_;
  std::ostream& out_;
  std::mt19937_64 random_;
  std::filesystem::path storeDir_;
  std::unique_ptr<HeadlessRuntime> runtime_;
  std::unique_ptr<InputDriver> input_;
  GameInvariants invariants_;
  std::deque<std::string> history_;
  std::set<std::string> scenes_;
  std::map<std::string, long long> eventsOn_;  // by the scene the event started on
  std::set<int> roomsPlayed_;
  int mostTasksDone_ = 0;
  long long event_ = 0;
  long long launches_ = 0;
  DateTime now_{2026, 1, 1, 12, 0, 0};
};
