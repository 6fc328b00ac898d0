#pragma once
// Plays Tidy Rush the way a player does: it looks at the screen and touches
// it, and nothing else. Every action is a tap or a drag at screen points put
// into the engine's input; it sets no game state and calls no game operation.
// It answers the prompts of the home screen, walks to the map, picks rooms
// there and tidies them (following room 1's tutorial on a first visit), then
// leaves each room through the buttons of its end popup.
//
//   HeadlessRuntime runtime(options);           // or a windowed game
//   runtime.LoadScene("Splash");
//   AutoPlayer bot(runtime.engine(), [&] { runtime.Frames(1); }, runtime.frameSeconds(), seed);
//   if (!bot.PlayToMap()) fail(bot.problem());
//   for (int room = 1; room <= 8; ++room) {
//     RoomResult r = bot.PlayRoom(room);        // from the map, or from the last room's end popup
//     if (!r.won) fail(r.problem);
//   }
//
// The seed draws the order in which a room's tasks are taken and which free
// place an object with alternatives goes to; every container still comes
// after its contents.
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "platform/input/InputDriver.h"

class Engine;
class SceneObject;

struct RoomResult {
  int room = 0;
  int completed = 0;    // tasks done when the room ended
  int total = 0;        // the room's tasks
  int secondsLeft = 0;  // on the countdown when the room ended
  bool won = false;     // the room's completed (or final) popup came up with every task done
  std::string problem;  // why it was not won, naming the object or screen; empty when won
};

class AutoPlayer {
 public:
  // `stepFrame` advances the game by one frame of `frameSeconds`.
  AutoPlayer(Engine& engine, std::function<void()> stepFrame, double frameSeconds, std::uint64_t seed);
  // Its frame stepper points back at it.
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // From wherever the game is (splash, home with its prompts, a room's end
  // popup) to the map, ready for a room to be picked. False, with problem(),
  // when it gets stuck.
  bool PlayToMap();
  // Plays `room` to its end: from its end popup's next-room button when the
  // room before it was just won, otherwise from the map (going there first).
  // Returns once the room's end popup is open and can be touched.
  RoomResult PlayRoom(int room);

  // Called in a room once every task but the last is done and settled, just
  // before the last one is touched: the room is as tidy as it gets while play
  // is still on.
  void BeforeLastTask(std::function<void(int room)> callback) { beforeLastTask_ = std::move(callback); }

  const std::string& problem() const { return problem_; }

 private:
  struct Task;

  void Wait(double seconds);
  bool WaitFor(const std::function<bool()>& condition, double seconds);
  bool TapButton(const std::string& operation, int argument = 0, bool anyArgument = true);
  SceneObject* ButtonFor(const std::string& operation, int argument, bool anyArgument) const;
  bool TapButtonWhenReady(const std::string& operation, double seconds, int argument = 0, bool anyArgument = true);
  bool DismissAdvert();
  bool WaitForSceneOtherThan(const std::string& scene);
  bool Fail(std::string problem);

  bool StepTowardsMap();
  bool LeaveRoom();
  bool OpenRoomFromMap(int room);
  bool FollowTutorial();
  bool Tap(const SceneObject& object);
  // `where` names the target in a report; the thing may land up to
  // `upwardSlack` above the target when the finger cannot get lower.
  bool DragOnto(const SceneObject& object, Vec3 worldTarget, float liftPx, const std::string& where,
                float upwardSlack = 0);
  bool DoTask(Task& task);
  bool WaitUntilSettled(Task& task);
  // True, with problem(), once the countdown has run out.
  bool TimeRanOut();
  RoomResult Finish(RoomResult result);

  Engine& engine_;
  std::function<void()> stepFrame_;
  double frameSeconds_;
  double elapsed_ = 0;  // game time the bot has stepped, for its own deadlines
  InputDriver input_;
  std::mt19937_64 random_;
  std::function<void(int)> beforeLastTask_;
  std::string problem_;
  int room_ = 0;
};
