/*
 * Checks the order in which components receive their lifecycle calls by having a recorder append
 * each call to one shared list. The tests change activity, enabled state, parents or scenes, run
 * frames, and compare the whole list, so extra or misplaced calls fail as well as absent ones.
 * Tests clear the list between steps to look at one change at a time.
 */
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace {
// Kept outside the components so that entries such as OnDestroy remain readable after the recorder
// is gone.
std::vector<std::string> gCalls;

// Records every lifecycle call it receives, tagged with its object's name.
class Recorder : public Behaviour {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  // Only the first update is noted, so the expected lists do not grow with the number of frames.
  // LateUpdate does the same.
  void Update() override {
    if (!updateNoted) Note("Update");
    updateNoted = true;
  }
  void LateUpdate() override {
    if (!lateNoted) Note("LateUpdate");
    lateNoted = true;
  }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnSceneLoaded(const std::string& scene) override { Note("Loaded:" + scene); }
  bool updateNoted = false, lateNoted = false;

 private:
  void Note(const std::string& what) { gCalls.push_back(object().name() + "." + what); }
};
TIDY_REGISTER_COMPONENT(Recorder, t) {}

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gCalls.clear();
  }
};

TEST_F(LifecycleTest, CallsComeInOrderAndOnlyToActiveEnabledComponents) {
  SceneObject* a = SceneObject::Create("A");
  a->AddComponent<Recorder>();
  SceneObject* hidden = SceneObject::Create("Hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>();
  // An active object's component wakes as it is added. The hidden one has recorded nothing so far.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));

  Frames(1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));

  gCalls.clear();
  hidden->SetActive(true);  // Awake waited for the first activation
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Hidden.Awake", "Hidden.OnEnable"}));

  gCalls.clear();
  SceneObject::Destroy(a);
  EXPECT_TRUE(gCalls.empty()) << "removal waits for the end of the frame";
  Frames(1);
  // Hidden gets its first full frame before A is removed at the end of it. A noted its updates in
  // the earlier frame, so they cannot appear again here.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Hidden.Start", "Hidden.Update", "Hidden.LateUpdate", "A.OnDisable",
                                              "A.OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentIsWokenButNotEnabledOrStarted) {
  Recorder* r = nullptr;
  {
    // Holds back the wake-up until the closing brace, which gives the next lines time to disable
    // the component. Without the scope, AddComponent would have woken and enabled it at once.
    Engine::ConstructionScope scope(*engine);
    r = SceneObject::Create("O")->AddComponent<Recorder>();
    r->setEnabled(false);
    EXPECT_TRUE(gCalls.empty()) << "nothing runs until construction ends";
  }
  EXPECT_EQ(gCalls, (std::vector<std::string>{"O.Awake"}));
  Frames(2);
  // Two frames add nothing: a disabled component gets neither Start nor updates.
  EXPECT_EQ(gCalls.size(), 1u);
  r->setEnabled(true);
  Frames(1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"O.Awake", "O.OnEnable", "O.Start", "O.Update", "O.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadRemovesOldObjectsKeepsSurvivorsAndNotifiesAfterWaking) {
  // Stands in for scene content: each load creates one root named after the scene, such as
  // "FirstRoot", and returning true reports success.
  engine->SetSceneBuilder([](const std::string& name) {
    SceneObject::Create(name + "Root")->AddComponent<Recorder>();
    return true;
  });
  ASSERT_TRUE(engine->LoadSceneNow("First"));
  SceneObject* keeper = SceneObject::Create("Keeper");
  keeper->AddComponent<Recorder>();
  keeper->DontDestroyOnLoad();
  Frames(1);

  gCalls.clear();
  engine->LoadScene("Second");
  EXPECT_NE(SceneObject::Find("FirstRoot"), nullptr) << "the load waits for the end of the frame";
  Frames(1);
  // The old scene is fully removed before the new one is built, and the load is announced once the
  // new objects are awake. The kept object hears of it too.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"FirstRoot.OnDisable", "FirstRoot.OnDestroy", "SecondRoot.Awake",
                                              "SecondRoot.OnEnable", "Keeper.Loaded:Second",
                                              "SecondRoot.Loaded:Second"}));
  EXPECT_EQ(engine->sceneName(), "Second");
  EXPECT_EQ(SceneObject::Find("FirstRoot"), nullptr);
  EXPECT_NE(SceneObject::Find("Keeper"), nullptr);

  gCalls.clear();
  Frames(1);
  EXPECT_EQ(gCalls.front(), "SecondRoot.Start") << "the new scene starts in the next frame";
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeOnce) {
  SceneObject* parent = SceneObject::Create("P");
  SceneObject* child = SceneObject::Create("C", parent);
  SceneObject* grandchild = SceneObject::Create("G", child);
  child->AddComponent<Recorder>();
  grandchild->AddComponent<Recorder>();
  // Drops the Awake and OnEnable calls made while the tree was built.
  gCalls.clear();
  parent->SetActive(false);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"C.OnDisable", "G.OnDisable"}));
  EXPECT_FALSE(grandchild->activeInHierarchy());
  // An object's own flag is untouched by its parent. Only its state in the hierarchy changes.
  EXPECT_TRUE(grandchild->activeSelf());

  gCalls.clear();
  child->SetActive(false);  // already inactive in the hierarchy: no calls
  // The child's own flag is now off, so reactivating the parent enables nothing below it. The
  // calls come when the child itself is switched on.
  parent->SetActive(true);
  EXPECT_TRUE(gCalls.empty());
  child->SetActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"C.OnEnable", "G.OnEnable"}));
}
}  // namespace
