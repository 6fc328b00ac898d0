#pragma once
// The frame loop and the running scene. One engine exists at a time; the game
// reaches it through the static facades (SceneObject::Find, Time, ...).
//
// Frame order: (1) time advances; handed-over completions run; (2) input;
// (3) Start for new components, then Update; (4) due routines, then due calls
// by name; (5) animations and particles; (6) LateUpdate; (7) render list and
// drawing; (8) end-of-frame routines; (9) deferred removals; (10) a requested
// scene load.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"

class Component;
class SceneObject;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // --- Scene ---
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  const std::string& sceneName() const { return sceneName_; }
  // Builds the named scene's objects (the content layer plugs this in).
  using SceneBuilder = std::function<bool(const std::string& sceneName)>;
  void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
  // Requests a load; it happens at the end of the current frame.
  void LoadScene(std::string name) { pendingScene_ = std::move(name); }
  // Loads at once (boot, tests). Returns false when the scene could not be built.
  bool LoadSceneNow(const std::string& name);
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  // Counts every load, so that a frame loop can tell the frames that build a scene.
  unsigned scenesLoaded() const { return scenesLoaded_; }

  // --- Frame loop ---
  void Step(double realSeconds);
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  RoutineScheduler& routines() { return routines_; }
  InvokeScheduler& invokes() { return invokes_; }

  // --- Application ---
  void ApplicationPause(bool paused);
  void ApplicationQuit();

  // --- Holding the game still ---
  // What covers the whole game and is not the game (a full-screen advert,
  // the page's "turn your phone" screen) holds it as an app in the background
  // is held: game time stands still, so the countdown, routines, repeating
  // calls and animations on game time wait, and the application pause hooks
  // run (the store is saved). Frames still run, so the cover itself animates
  // on real time and takes touches. Holds are counted by reason; the game
  // resumes, hooks and all, when the last one is released.
  void Hold(const std::string& reason, bool held);
  bool isHeld() const { return !holds_.empty(); }
  const std::vector<std::string>& holds() const { return holds_; }

  // Objects and components created inside a scope are woken together when it
  // ends, after their fields have been bound (scene loads, instantiation).
  class ConstructionScope {
   public:
    explicit ConstructionScope(Engine& engine);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    Engine& engine_;
  };

  std::size_t objectCount() const;

 private:
  friend class SceneObject;
  friend class Component;

  // Lifecycle bookkeeping, called by objects and components.
  void Refresh(Component& component);
  void OnComponentAdded(Component& component);
  void OnLeftActiveHierarchy(SceneObject& object);
  void RequestDestroy(SceneObject& object);
  void RequestDestroy(Component& component);
  std::unique_ptr<SceneObject>& AdoptRoot(std::unique_ptr<SceneObject> object);
  std::unique_ptr<SceneObject> TakeRoot(SceneObject& object);

  void RunStarts();
  void RunUpdates(std::vector<Component*>& list, bool late);
  void ProcessDestroys();
  void DestroyNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void Retire(Component& component);
  void Unlist(Component& component);
  void CompactLists();
  void WakePending();
  bool DoLoadScene(const std::string& name);
  // Calls every enabled component of an active object, skipping any removed meanwhile.
  void Broadcast(const std::function<void(Component&)>& call);
  std::vector<Component*> LiveComponents() const;

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::string sceneName_;
  std::string pendingScene_;
  unsigned scenesLoaded_ = 0;
  SceneBuilder sceneBuilder_;
  std::vector<std::string> holds_;

  std::vector<EngineSystem*> systems_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;

  std::vector<Component*> updateList_;
  std::vector<Component*> lateUpdateList_;
  bool listsDirty_ = false;
  std::vector<Ref<Component>> startList_;
  std::vector<Ref<Component>> pendingWake_;
  int wakeSuspended_ = 0;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
};
