/*
 * Checks animation controllers from their JSON documents through to the effects on scene objects.
 * A parsed asset is given to a component, the animation system advances it once per engine frame,
 * and tests read the state, the log or a probe that records event calls. Setting a trigger or bool
 * merely stores it; transitions are taken in the next animation step, whereas Play switches at
 * once. Most timings rest on a state's first frame already counting: it enters the state and
 * advances it by one frame. The document tests at the end call the parser without an engine.
 */
#include "platform/anim/AnimationController.h"

#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/list/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/support/EngineTest.h"

namespace {
using json = nlohmann::json;

// Receives animation events and notes when they came.
class AnimEventProbe : public Component {
 public:
  void MenuOpened() { Note("MenuOpened"); }
  void Say(const std::string& text) { Note(text); }
  // Deactivates its own object from inside an animation event, so the controller is switched off
  // in the middle of its own step.
  void Hide() {
    Note("Hide");
    object().SetActive(false);
  }
  struct Call {
    std::string what;
    // The frame number lets a test check when an event came, not just that it came.
    std::int64_t frame;
  };
  std::vector<Call> calls;
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.what);
    return out;
  }

 private:
  void Note(std::string what) { calls.push_back({std::move(what), Time::frameCount()}); }
};
// Registration makes the methods callable by the operation names that event entries in the
// documents use. Say takes the entry's "argument" as its text.
TIDY_REGISTER_COMPONENT(AnimEventProbe, t) {
  t.Operation("MenuOpened", &AnimEventProbe::MenuOpened);
  t.Operation("Say", &AnimEventProbe::Say);
  t.Operation("Hide", &AnimEventProbe::Hide);
}

// A popup as content builds one: closed, opening on "tOpen" with a scale pop
// and an event at its end, closing on "tClose" and hiding itself.
const char* kPopup = R"({
  "default": "Closed",
  "bools": { "bBlink": false },
  "states": {
    "Closed": { "length": 0 },
    "Open": { "length": 0.35,
              "tracks": [ { "property": "scale", "keys": [[0, 0], [0.2, 1.2], [0.35, 1]] } ],
              "events": [ { "time": 0.35, "operation": "MenuOpened" } ] },
    "Idle": { "length": 1, "loop": true },
    "Blink": { "length": 0.5, "loop": true },
    "Closing": { "length": 0.25, "events": [ { "time": 0.25, "operation": "Hide" } ] }
  },
  "transitions": [
    { "from": "Any", "to": "Closing", "trigger": "tClose" },
    { "from": "Closed", "to": "Open", "trigger": "tOpen" },
    { "from": "Open", "to": "Idle", "exitTime": true },
    { "from": "Idle", "to": "Blink", "bool": "bBlink", "value": true },
    { "from": "Blink", "to": "Idle", "bool": "bBlink", "value": false }
  ]
})";

// For documents expected to be valid; it fails the test on a reported problem and still returns
// what the parser gave.
std::shared_ptr<const AnimationControllerAsset> ParseOk(const char* text) {
  std::vector<std::string> problems;
  auto asset = AnimationControllerAsset::Parse(json::parse(text), problems);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  return asset;
}

class AnimationControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Without the system nothing would advance the controllers, and Frames() would leave each one
    // in its starting state.
    engine->AddSystem(&animation);
    popup = SceneObject::Create("PopUp");
    probe = popup->AddComponent<AnimEventProbe>();
    anim = popup->AddComponent<AnimationController>();
    // Giving the component its controller enters the default state at once, so "Closed" is current
    // before any frame has run.
    anim->setController(ParseOk(kPopup));
  }

  AnimationSystem animation;
  SceneObject* popup = nullptr;
  AnimEventProbe* probe = nullptr;
  AnimationController* anim = nullptr;
};

TEST_F(AnimationControllerTest, TriggerIsTakenInTheFrameItIsSetAndConsumed) {
  EXPECT_EQ(anim->currentStateName(), "Closed");
  anim->SetTrigger("tOpen");
  EXPECT_TRUE(anim->IsTriggerSet("tOpen"));
  EXPECT_EQ(anim->currentStateName(), "Closed") << "transitions wait for the animation step";
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Open");
  EXPECT_FLOAT_EQ(anim->currentStateLength(), 0.35f);
  EXPECT_FALSE(anim->IsTriggerSet("tOpen")) << "taking the transition consumes the trigger";
}

TEST_F(AnimationControllerTest, ResetTriggerCancelsAndAnUntakenTriggerWaits) {
  anim->SetTrigger("tOpen");
  anim->ResetTrigger("tOpen");
  // Three frames are far more than the single one a trigger needs, so staying in Closed shows that
  // the reset took effect.
  Frames(3);
  EXPECT_EQ(anim->currentStateName(), "Closed");

  anim->SetTrigger("tOpen");
  Frames(1);
  // The trigger stays set until some transition uses it. After six frames in total the popup is
  // just 0.1 s into Open, well short of its exit.
  anim->SetTrigger("tOpen");  // nothing leaves Open on "tOpen"
  Frames(5);
  EXPECT_EQ(anim->currentStateName(), "Open");
  EXPECT_TRUE(anim->IsTriggerSet("tOpen"));
}

TEST_F(AnimationControllerTest, EventFiresInTheFrameItsTimeIsReachedThenExitTimeMovesOn) {
  anim->SetTrigger("tOpen");
  // The first of these frames enters Open and also counts towards its time, so 20 frames give
  // 0.333 s and the 21st reaches 0.35 s.
  Frames(20);  // 20/60 s into Open: not yet 0.35
  EXPECT_TRUE(probe->calls.empty());
  Frames(1);
  ASSERT_EQ(probe->names(), std::vector<std::string>{"MenuOpened"});
  EXPECT_EQ(probe->calls[0].frame, Time::frameCount());
  EXPECT_EQ(anim->currentStateName(), "Open") << "the end is played before the exit";
  // The exit comes one frame after the end is reached, so the state's last pose and its end event
  // are seen while Open is still current.
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  Frames(60);
  EXPECT_EQ(probe->calls.size(), 1u) << "a state's event fires once per playing";
}

TEST_F(AnimationControllerTest, BoolsDriveTransitionsBothWays) {
  // Play goes straight to Idle, sparing the test the opening animation.
  anim->Play("Idle");
  EXPECT_FALSE(anim->GetBool("bBlink"));
  anim->SetBool("bBlink", true);
  EXPECT_TRUE(anim->GetBool("bBlink"));
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Blink");
  // With the bool still true nothing leads out of Blink. The way back needs its own transition
  // with the value false.
  Frames(2);
  EXPECT_EQ(anim->currentStateName(), "Blink") << "a bool is not consumed";
  anim->SetBool("bBlink", false);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimationControllerTest, PlaySwitchesAtOnceAndUnknownNamesAreRefused) {
  anim->Play("Closing");
  EXPECT_EQ(anim->currentStateName(), "Closing");
  EXPECT_FLOAT_EQ(anim->currentStateLength(), 0.25f);
  EXPECT_FLOAT_EQ(anim->currentStateTime(), 0);

  // An unknown name changes nothing and is logged. With a controller present, parameters it does
  // not use are not kept either, unlike on a component that has none.
  anim->Play("Nope");
  anim->SetTrigger("tNope");
  anim->SetBool("bNope", true);
  EXPECT_EQ(anim->currentStateName(), "Closing");
  EXPECT_FALSE(anim->IsTriggerSet("tNope"));
  EXPECT_FALSE(anim->GetBool("bNope"));
  EXPECT_TRUE(Log::Contains("cannot play state 'Nope'"));
  EXPECT_TRUE(Log::Contains("trigger 'tNope' does not exist"));
  EXPECT_TRUE(Log::Contains("bool 'bNope' does not exist"));
}

TEST_F(AnimationControllerTest, AnyTransitionRestartsOnlyWhenAskedTo) {
  // "Any" includes the default state, so the popup can go from Closed directly to Closing.
  anim->SetTrigger("tClose");
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Closing");
  const float time = anim->currentStateTime();
  // Closing is already current, and an "Any" transition does not re-enter its own target unless it
  // says so; the time therefore keeps running.
  anim->SetTrigger("tClose");
  Frames(1);
  EXPECT_GT(anim->currentStateTime(), time) << "no restart: the trigger waits";
  EXPECT_TRUE(anim->IsTriggerSet("tClose"));

  auto restarting = ParseOk(R"({ "default": "A", "states": { "A": { "length": 1 } },
      "transitions": [ { "from": "Any", "to": "A", "trigger": "t", "restart": true } ] })");
  anim->setController(restarting);
  // Ten frames bring the time well above one frame, so the drop below can only come from a
  // restart.
  Frames(10);
  anim->SetTrigger("t");
  Frames(1);
  // The restart and the advance happen in the same step, which makes the time one frame rather
  // than zero.
  EXPECT_NEAR(anim->currentStateTime(), kFrame, 1e-6);
}

TEST_F(AnimationControllerTest, EventThatHidesTheObjectEndsInTheDefaultStateWithParametersCleared) {
  anim->SetTrigger("tOpen");
  // Thirty frames pass the end of Open at frame 21, so MenuOpened has fired and the popup is in
  // Idle.
  Frames(30);
  // The bool is set to give the reset on hiding something to clear.
  anim->SetBool("bBlink", true);
  anim->SetTrigger("tClose");
  // Half a second covers the 0.25 s of Closing, at whose end Hide is called.
  Seconds(0.5);
  EXPECT_EQ(probe->names(), (std::vector<std::string>{"MenuOpened", "Hide"}));
  EXPECT_FALSE(popup->activeSelf());
  // Hiding puts the controller back into its default state and its bools to their starting values,
  // so the next showing begins afresh.
  EXPECT_EQ(anim->currentStateName(), "Closed");
  EXPECT_FALSE(anim->GetBool("bBlink"));

  anim->SetTrigger("tOpen");  // while hidden: kept for the next showing
  popup->SetActive(true);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Open");
}

TEST_F(AnimationControllerTest, LoopingStateFiresItsEventsEveryRoundIncludingTimeZero) {
  anim->setController(ParseOk(R"({ "states": { "Pulse": { "length": 0.5, "loop": true,
      "events": [ { "time": 0, "operation": "Say", "argument": "start" },
                  { "time": 0.25, "operation": "Say", "argument": "middle" } ] } } })"));
  // An event at time 0 fires in the frame that first advances the state; no earlier time is needed
  // for it to be crossed.
  Frames(1);
  EXPECT_EQ(probe->names(), std::vector<std::string>{"start"});
  // The time goes from 1/60 s to 61/60 s, crossing 0.25, 0.5, 0.75 and 1.0. The crossings at 0.5
  // and 1.0 are the starts of new rounds.
  Seconds(1.0);
  EXPECT_EQ(probe->names(), (std::vector<std::string>{"start", "middle", "start", "middle", "start"}));
}

TEST_F(AnimationControllerTest, TimeScaleZeroFreezesAnimation) {
  anim->SetTrigger("tOpen");
  Frames(1);
  // The time scale is changed after one normal frame, so a time that stays at exactly one frame
  // means stopped, not reset.
  Time::setTimeScale(0);
  Frames(60);
  EXPECT_NEAR(anim->currentStateTime(), kFrame, 1e-6);
  EXPECT_TRUE(probe->calls.empty());
}

// With no document there is no list of known names, so parameters are stored as given. Code that
// sets a trigger on an object without a controller can still have it read back.
TEST_F(AnimationControllerTest, WithoutAControllerParametersAreStillKept) {
  auto* bare = SceneObject::Create("Bare")->AddComponent<AnimationController>();
  bare->SetTrigger("tTaskCompleted");
  bare->SetBool("bPointerIn", true);
  Frames(1);
  EXPECT_TRUE(bare->IsTriggerSet("tTaskCompleted"));
  EXPECT_TRUE(bare->GetBool("bPointerIn"));
  EXPECT_EQ(bare->currentStateName(), "");
  EXPECT_EQ(bare->currentStateLength(), 0);
}

// --- Tracks ---

class AnimationTrackTest : public AnimationControllerTest {
 protected:
  // Plays a one-state controller with the given tracks for `seconds`.
  void PlayTracks(const char* tracks, double seconds) {
    // The single state needs no "default" and does not loop, so stepping beyond its length of 1 s
    // holds the end.
    std::string doc = std::string(R"({ "states": { "S": { "length": 1, "tracks": )") + tracks + "} } }";
    anim->setController(ParseOk(doc.c_str()));
    // The whole time is played in a single step, so tests can pick an exact moment instead of a
    // number of frames.
    engine->Step(seconds);
  }
};

TEST_F(AnimationTrackTest, KeysInterpolateLinearlyAndHoldOutsideTheirRange) {
  // Icon sits two levels below the popup, so its track has to follow the path "Body/Icon" from the
  // controller's object.
  SceneObject* icon = SceneObject::Create("Icon", SceneObject::Create("Body", popup));
  // The keys give just x and y; the 7 shows whether z is left alone.
  icon->setLocalPosition({0, 0, 7});
  PlayTracks(R"([ { "path": "Body/Icon", "property": "position", "keys": [[0.5, [0, 0]], [0.75, [2, -4]]] },
                  { "property": "rotation", "keys": [[0, 0], [1, 90]] },
                  { "property": "scale", "keys": [[0, [1, 1, 1]], [1, [3, 5, 1]]] } ])",
             0.25);
  EXPECT_EQ(icon->localPosition(), Vec3(0, 0, 7)) << "before the first key; z kept when keys give x, y";
  // At 0.25 s rotation is a quarter of 90, which is 22.5. Scale x is 1 + 2 * 0.25 = 1.5 and scale
  // y is 1 + 4 * 0.25 = 2.
  EXPECT_FLOAT_EQ(popup->localRotation(), 22.5f);
  EXPECT_FLOAT_EQ(popup->localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(popup->localScale().y, 2.0f);

  engine->Step(0.375);  // 0.625: half way between the position keys
  EXPECT_NEAR(icon->localPosition().x, 1, 1e-5);
  EXPECT_NEAR(icon->localPosition().y, -2, 1e-5);
  // The position track's last key is at 0.75 s and the rotation's at 1 s; both keep their last
  // value from there on.
  engine->Step(2);  // past the end: last keys held
  EXPECT_EQ(icon->localPosition(), Vec3(2, -4, 7));
  EXPECT_FLOAT_EQ(popup->localRotation(), 90);
}

TEST_F(AnimationTrackTest, ActiveAndSteppedTracksHoldUntilTheNextKey) {
  SceneObject* star = SceneObject::Create("Star", popup);
  star->SetActive(false);
  // The checks fall at 0.4, 0.6 and 0.9 s, one in each interval of the "active" keys. At 0.4 s a
  // linear scale would read 1.8, but the stepped one is still 1.
  PlayTracks(R"([ { "path": "Star", "property": "active", "keys": [[0, false], [0.5, true], [0.8, false]] },
                  { "property": "scale", "interpolation": "step", "keys": [[0, 1], [0.5, 2]] } ])",
             0.4);
  EXPECT_FALSE(star->activeSelf());
  EXPECT_FLOAT_EQ(popup->localScale().x, 1);
  engine->Step(0.2);
  EXPECT_TRUE(star->activeSelf());
  EXPECT_FLOAT_EQ(popup->localScale().y, 2);
  engine->Step(0.3);
  EXPECT_FALSE(star->activeSelf());
}

TEST_F(AnimationTrackTest, ColourAlphaAndFillReachGraphicsGroupsAndSprites) {
  auto* bar = SceneObject::Create("Bar", popup)->AddComponent<Image>();
  // The alpha track without a path targets the popup itself, where the group is found. The track
  // for Dirt has no group on its object and so changes the sprite's colour.
  auto* group = popup->AddComponent<CanvasGroup>();
  auto* dirt = SceneObject::Create("Dirt", popup)->AddComponent<SpriteRenderer>();
  dirt->setColor({0.2f, 0.4f, 0.6f, 1});
  PlayTracks(R"([ { "path": "Bar", "property": "color", "keys": [[0, [1, 0, 0]], [1, [0, 0, 1]]] },
                  { "path": "Bar", "property": "fill", "keys": [[0, 0], [1, 1]] },
                  { "property": "alpha", "keys": [[0, 1], [1, 0]] },
                  { "path": "Dirt", "property": "alpha", "keys": [[0, 1], [1, 0.5]] } ])",
             0.5);
  EXPECT_EQ(bar->color(), Color(0.5f, 0, 0.5f, 1)) << "three numbers keep the alpha";
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f) << "a group takes the alpha before any graphic";
  // Halfway from 1 to 0.5 the alpha is 0.75, and the red, green and blue set earlier are kept.
  EXPECT_EQ(dirt->color(), Color(0.2f, 0.4f, 0.6f, 0.75f));
}

TEST_F(AnimationTrackTest, MissingTargetOrPropertyIsReportedOnce) {
  SceneObject::Create("Empty", popup);
  // Two different faults: "Gone" names no object at all, while "Empty" exists but has no component
  // with a fill amount.
  PlayTracks(R"([ { "path": "Gone", "property": "rotation", "keys": [[0, 0], [1, 90]] },
                  { "path": "Empty", "property": "fill", "keys": [[0, 0], [1, 1]] } ])",
             0.1);
  // The faulty tracks are tried again in later frames, and the counts must still be 1.
  Frames(3);
  int gone = 0, empty = 0;
  for (const auto& line : Log::Lines()) {
    // Each comparison adds 1 for a matching line and 0 otherwise, so repeated reports would show
    // as a higher count.
    gone += line.text.find("no object 'Gone'") != std::string::npos;
    empty += line.text.find("'Empty' has nothing its track animates") != std::string::npos;
  }
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(empty, 1);
}

// --- Documents ---

TEST(AnimationControllerAssetTest, MalformedDocumentsNameTheirFault) {
  struct Case {
    const char* doc;
    // Part of the expected problem text; the parser may say more around it.
    const char* problem;
  };
  const Case cases[] = {
      {R"({})", "needs \"states\""},
      {R"({ "states": { "A": {}, "B": {} } })", "needs \"default\""},
      {R"({ "default": "C", "states": { "A": {} } })", "\"default\" names no state"},
      {R"({ "states": { "A": { "length": -1 } } })", "state 'A': \"length\""},
      {R"({ "states": { "A": { "loop": true } } })", "looping state needs a length"},
      {R"({ "states": { "A": { "loop": "yes", "length": 1 } } })", "\"loop\" must be true or false"},
      {R"({ "states": { "A": { "length": 0.2, "events": [ { "time": 0.5, "operation": "X" } ] } } })",
       "comes after the state's end"},
      {R"({ "states": { "A": { "events": [ { "time": 0.5 } ] } } })", "an event needs"},
      {R"({ "states": { "A": { "tracks": [ { "property": "colour", "keys": [[0, 1]] } ] } } })",
       "\"property\" must be one of"},
      {R"({ "states": { "A": { "tracks": [ { "property": "position", "keys": [[0, 1]] } ] } } })",
       "position key 0: expected an array of 2 to 3 numbers"},
      {R"({ "states": { "A": { "tracks": [ { "property": "scale", "keys": [[0, 1], [1, [1, 2]]] } ] } } })",
       "scale key 1 has 2 numbers where the first key has 1"},
      {R"({ "states": { "A": { "tracks": [ { "property": "rotation", "keys": [[1, 0], [0.5, 9]] } ] } } })",
       "never go back"},
      {R"({ "states": { "A": { "tracks": [ { "property": "active", "keys": [[0, 1]] } ] } } })",
       "expected true or false"},
      {R"({ "states": { "A": {} }, "transitions": [ { "from": "A", "to": "B", "trigger": "t" } ] })",
       "\"to\" names no state: 'B'"},
      {R"({ "states": { "A": {} }, "transitions": [ { "from": "A", "to": "A" } ] })",
       "needs a \"trigger\", a \"bool\" or \"exitTime\""},
      {R"({ "states": { "A": {} }, "transitions": [ { "from": "Any", "to": "A", "exitTime": true } ] })",
       "\"exitTime\" needs a \"from\" state"},
      {R"({ "states": { "A": {} }, "bools": { "b": 1 } })", "bool 'b' must start as true or false"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> problems;
    // A document with a problem yields no asset at all, not a partly filled one.
    EXPECT_EQ(AnimationControllerAsset::Parse(json::parse(c.doc), problems), nullptr) << c.doc;
    bool named = false;
    // The expected fault may stand anywhere in the list, since one mistake can lead to several
    // problems.
    for (const auto& p : problems) named |= p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(named) << c.doc << "\n  expected: " << c.problem
                       << "\n  got: " << (problems.empty() ? "" : problems[0]);
  }
}

TEST(AnimationControllerAssetTest, EveryProblemIsListedAndLengthDefaultsToTheLastKeyOrEvent) {
  std::vector<std::string> problems;
  AnimationControllerAsset::Parse(json::parse(R"({ "default": "X", "states": { "A": { "length": "long" } },
      "transitions": [ { "from": "A", "to": "Z", "trigger": "t" } ] })"),
                                  problems);
  // The three are the default "X" that names no state, the length given as text, and the target
  // "Z" that does not exist. Parsing goes on after each of them.
  EXPECT_EQ(problems.size(), 3u);

  auto asset = ParseOk(R"({ "states": { "A": {
      "tracks": [ { "property": "rotation", "keys": [[0, 0], [0.4, 9]] } ],
      "events": [ { "time": 0.6, "operation": "X" } ] } } })");
  ASSERT_NE(asset, nullptr);
  // With no "length" the state lasts until the later of its last key, at 0.4 s, and its last
  // event, at 0.6 s. Stopping at the key would leave the event beyond the end.
  EXPECT_FLOAT_EQ(asset->states()[0].length, 0.6f);
}
}  // namespace
