/*
 * Runs coroutines on a component and checks the exact frame on which each wait resumes. Routines
 * append notes of the form "text@frame", so one comparison covers both order and timing. They
 * start by registered name or from a routine object, run at once to their first wait, and are then
 * resumed by the engine as frames step. The remaining tests cover stopping, inactive objects, game
 * time scale and timed calls by name.
 */
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {
// Routines that note the frame on which each step ran.
class Stepper : public Behaviour {
 public:
  std::vector<std::string> notes;

  TimedRoutine WaitSeconds(float seconds) {
    Note("before");
    co_await WaitForSeconds(seconds);
    Note("after");
  }
  // The splash screen's bar: twenty steps of 0.05 s.
  TimedRoutine Steps() {
    for (int i = 0; i < 20; ++i) co_await WaitForSeconds(0.05f);
    Note("done");
  }
  // Each seconds wait comes after a frame wait, so it has nothing to keep pace with.
  TimedRoutine StepsAfterAFrame() {
    for (int i = 0; i < 5; ++i) {
      co_await WaitForSeconds(0.05f);
      co_await WaitForNextFrame();
    }
    Note("done");
  }
  TimedRoutine WaitEnd() {
    Note("before");
    co_await WaitForEndOfFrame();
    Note("after");
    co_await WaitForEndOfFrame();
    Note("again");
  }
  TimedRoutine Ticker() {
    for (;;) {
      ++ticks;
      co_await WaitForNextFrame();
    }
  }
  TimedRoutine StarterOfOther() {
    StartRoutine("WaitSeconds", 1.0f);
    Note("started other");
    co_await WaitForNextFrame();
  }
  TimedRoutine StopsItself() {
    Note("one");
    StopAllRoutines();
    Note("two");  // a routine that stops itself ends at its next wait
    co_await WaitForNextFrame();
    Note("never");
  }
  // Called each frame, but it leaves a note only when noteUpdates is set, so most tests see
  // nothing but the routines' own notes.
  void Update() override { Note("update"); }
  void Tick() { ++invoked; }

  int ticks = 0;
  int invoked = 0;
  bool noteUpdates = false;

 private:
  void Note(const std::string& what) {
    if (what == "update" && !noteUpdates) return;
    notes.push_back(what + "@" + std::to_string(Time::frameCount()));
  }
};
// The strings are what StartRoutine and Invoke look up. Routines and plain operations are
// registered separately, and Tick is the only one called through the timers.
TIDY_REGISTER_COMPONENT(Stepper, t) {
  t.Routine("WaitSeconds", &Stepper::WaitSeconds);
  t.Routine("Steps", &Stepper::Steps);
  t.Routine("StepsAfterAFrame", &Stepper::StepsAfterAFrame);
  t.Routine("WaitEnd", &Stepper::WaitEnd);
  t.Routine("Ticker", &Stepper::Ticker);
  t.Routine("StarterOfOther", &Stepper::StarterOfOther);
  t.Routine("StopsItself", &Stepper::StopsItself);
  t.Operation("Tick", &Stepper::Tick);
}

class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    object = SceneObject::Create("O");
    s = object->AddComponent<Stepper>();
  }
  SceneObject* object = nullptr;
  Stepper* s = nullptr;
};

TEST_F(RoutineTest, StartedByNameRunsToItsFirstWaitInsideTheCall) {
  Frames(3);
  s->StartRoutine("WaitSeconds", 1.0f);
  EXPECT_EQ(s->notes, (std::vector<std::string>{"before@3"}));
}

TEST_F(RoutineTest, SecondsWaitsResumeOnTheFirstFrameWithThatMuchGameTime) {
  struct Case {
    float seconds;
    int resumeFrame;  // started before frame 1, at time 0
  };
  // Frames are 1/60 s here. A wait of 0.02 s is not over after frame 1 (0.0167 s) and resumes on
  // frame 2 (0.0333 s), while a wait of zero still takes until frame 1.
  for (Case c : {Case{0.0f, 1}, Case{0.5f, 30}, Case{1.0f, 60}, Case{0.01f, 1}, Case{0.02f, 2}}) {
    SCOPED_TRACE(c.seconds);
    // Called again for each case to start over at time 0 with a new object and empty notes.
    SetUp();
    s->StartRoutine("WaitSeconds", c.seconds);
    Frames(c.resumeFrame - 1);
    EXPECT_EQ(s->notes.size(), 1u) << "not yet";
    Frames(1);
    EXPECT_EQ(s->notes.back(), "after@" + std::to_string(c.resumeFrame));
  }
}

TEST_F(RoutineTest, AChainOfSecondsWaitsKeepsItsPaceWhenFramesDoNotDivideTheWait) {
  // At 25 frames a second every 0.05 s wait resumes 0.03 s late; counted from
  // its resume the chain would take 40 frames (1.6 s) instead of one second.
  const auto framesUntilDone = [&](const char* routine) {
    SetUp();
    s->StartRoutine(routine);
    int frames = 0;
    // Both routines write their only note at the end, so the first note means finished. The limit
    // of 100 frames ends the loop if that never happens.
    while (s->notes.empty() && frames < 100) {
      engine->Step(0.04);
      ++frames;
    }
    return frames;
  };
  // Twenty waits of 0.05 s make 1.0 s, which is 25 frames of 0.04 s.
  EXPECT_EQ(framesUntilDone("Steps"), 25);
  // Each pass takes two frames for the 0.05 s wait (0.08 s) and one for the frame wait, so five
  // passes take 15.
  EXPECT_EQ(framesUntilDone("StepsAfterAFrame"), 15) << "a wait after a frame wait counts from its own frame";
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheUpdatesOfTheSameFrame) {
  s->noteUpdates = true;
  Frames(1);
  // Removes the note of frame 1's update, so the list begins with the routine.
  s->notes.clear();
  // Started between frames: the end of the next frame is the first end it sees.
  s->StartRoutine("WaitEnd");
  Frames(2);
  // The second wait is made at the end of frame 2 and resumes at the end of frame 3, not again
  // within the same frame.
  EXPECT_EQ(s->notes, (std::vector<std::string>{"before@1", "update@2", "after@2", "update@3", "again@3"}));
}

TEST_F(RoutineTest, NextFrameWaitResumesOncePerFrame) {
  s->StartRoutine("Ticker");
  EXPECT_EQ(s->ticks, 1);
  Frames(5);
  // One tick inside the start call and one for each of the five frames.
  EXPECT_EQ(s->ticks, 6);
}

TEST_F(RoutineTest, StoppingByNameByHandleOrAllAndHarmlessWhenNotRunning) {
  s->StartRoutine("Ticker");
  RoutineHandle h = s->StartRoutine(s->Ticker());
  s->StopRoutine("Ticker");
  Frames(1);
  // Two starts gave two ticks. Stopping by name ends only the routine started by that name, so the
  // next frame adds one.
  EXPECT_EQ(s->ticks, 3) << "the anonymous one still runs";
  s->StopRoutine(h);
  s->StopRoutine("NotRunning");
  // A handle that matches no running routine is ignored, just like an unknown name.
  s->StopRoutine(RoutineHandle{12345});
  Frames(2);
  EXPECT_EQ(s->ticks, 3);
  EXPECT_EQ(engine->routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivationAndDestroyStopRoutinesButDisablingDoesNot) {
  s->StartRoutine("Ticker");
  s->setEnabled(false);
  Frames(2);
  // Disabling the component leaves the ticker running: one tick at the start and two from the
  // frames.
  EXPECT_EQ(s->ticks, 3);
  object->SetActive(false);
  object->SetActive(true);
  Frames(2);
  EXPECT_EQ(s->ticks, 3) << "leaving the active hierarchy stops them for good";

  s->StartRoutine("Ticker");
  SceneObject::Destroy(object);
  Frames(1);  // runs once more in the frame of the request, then the object is gone
  EXPECT_EQ(engine->routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  object->SetActive(false);
  // A refused start returns a handle that tests as false.
  EXPECT_FALSE(s->StartRoutine("Ticker"));
  EXPECT_TRUE(Log::Contains("inactive"));
}

TEST_F(RoutineTest, ARoutineStartedFromAnotherRunsToItsFirstWaitBeforeTheCallReturns) {
  s->StartRoutine("StarterOfOther");
  // The inner routine's note comes first because it reaches its own wait before the outer one goes
  // on.
  EXPECT_EQ(s->notes, (std::vector<std::string>{"before@0", "started other@0"}));
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  s->StartRoutine("StopsItself");
  Frames(2);
  EXPECT_EQ(s->notes, (std::vector<std::string>{"one@0", "two@0"}));
}

TEST_F(RoutineTest, GameTimeScaleHoldsSecondsWaits) {
  Time::setTimeScale(0);
  s->StartRoutine("WaitSeconds", 0.1f);
  // At scale 0 game time stands still, so sixty frames bring the wait no closer. Six frames at
  // scale 1 then supply the 0.1 s.
  Frames(60);
  EXPECT_EQ(s->notes.size(), 1u);
  Time::setTimeScale(1);
  Frames(6);
  EXPECT_EQ(s->notes.size(), 2u);
}

TEST_F(RoutineTest, InvokeRepeatingCallsOnGameTimeUntilCancelled) {
  s->InvokeRepeating("Tick", 1.0f, 1.0f);
  // Stops just short of the first call at 1 s. The next 2.02 s reach 3.01 s in total, which covers
  // the calls at 1, 2 and 3 s.
  Seconds(0.99);
  EXPECT_EQ(s->invoked, 0);
  Seconds(2.02);
  EXPECT_EQ(s->invoked, 3);
  EXPECT_TRUE(s->IsInvoking("Tick"));
  s->CancelInvoke("Tick");
  Seconds(3);
  EXPECT_EQ(s->invoked, 3);
  s->Invoke("Tick", 0.5f);
  Seconds(1);
  EXPECT_EQ(s->invoked, 4);
  // A single Invoke is no longer pending once it has fired, whereas the repeating one had to be
  // cancelled.
  EXPECT_FALSE(s->IsInvoking("Tick"));
}
}  // namespace
