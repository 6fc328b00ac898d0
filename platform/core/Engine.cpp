/*
 * Drives the game frame by frame and owns the root objects of the running scene. A component's
 * flags, not its position in a list, record which lifecycle calls it has had, and Refresh compares
 * them with the enabled and active state to decide what to call next. Removals requested during a
 * frame are queued and carried out after drawing, and a requested scene load follows them. Hooks
 * can create, disable or remove objects while a list is being walked, so queues are swapped out
 * first, weak references are checked before use, and update lists get null slots that are
 * compacted later.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/Preferences.h"

namespace {
Engine* gCurrent = nullptr;
constexpr int kMaxRemovalRounds = 16;  // removals that request removals settle within a few rounds
}  // namespace

Engine::Engine() {
  assert(!gCurrent && "one engine at a time");
  gCurrent = this;
  Time::Reset();
}

// DestroyNow detaches each root, so the loop shrinks roots_ from the back. gCurrent is cleared
// last because OnDisable and OnDestroy hooks may still call Current().
Engine::~Engine() {
  while (!roots_.empty()) DestroyNow(*roots_.back());
  routines_.Clear();
  invokes_.Clear();
  gCurrent = nullptr;
}

Engine& Engine::Current() {
  assert(gCurrent && "no engine is running");
  return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

// --- Frame loop ---

void Engine::Step(double realSeconds) {
  Time::Advance(realSeconds);
  MainThreadQueue::Drain();
  for (EngineSystem* s : systems_) s->DeliverInput();
  RunStarts();
  RunUpdates(updateList_, false);
  routines_.ResumeDue();
  invokes_.RunDue();
  for (EngineSystem* s : systems_) s->Animate();
  RunUpdates(lateUpdateList_, true);
  for (EngineSystem* s : systems_) s->Render();
  routines_.ResumeEndOfFrame();
  ProcessDestroys();
  if (!pendingScene_.empty()) {
    // The request is moved out and cleared before loading, so a LoadScene made by a hook during
    // this load stays pending until the end of the next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    DoLoadScene(name);
  }
}

void Engine::AddSystem(EngineSystem* system) { systems_.push_back(system); }

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::RunStarts() {
  std::vector<Ref<Component>> list;
  // Swapping means a component enabled from within a Start joins the fresh list and starts next
  // frame.
  list.swap(startList_);
  for (auto& ref : list) {
    Component* c = ref.get();
    if (!c || c->started_ || c->retired_) continue;
    c->inStartList_ = false;
    if (c->enableDelivered_) {
      c->started_ = true;
      c->Start();
    } else {
      c->inStartList_ = true;  // disabled again before its first frame: starts when next enabled
      startList_.push_back(ref);
    }
  }
}

void Engine::RunUpdates(std::vector<Component*>& list, bool late) {
  // The count is fixed up front and slots are read by index, because a hook that creates
  // components can append to this list and reallocate it.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->enableDelivered_) continue;
    if (late)
      c->LateUpdate();
    else
      c->Update();
  }
}

// --- Lifecycle bookkeeping ---

void Engine::OnComponentAdded(Component& component) {
  if (wakeSuspended_ > 0)
    pendingWake_.emplace_back(&component);
  else
    Refresh(component);
}

// Brings one component in line with its enabled flag and its object's active state. Calling it
// again with nothing changed does nothing. Awake runs at most once and comes before the first
// OnEnable.
void Engine::Refresh(Component& c) {
  if (c.retired_) return;
  SceneObject& o = *c.object_;
  if (!c.awakened_) {
    if (wakeSuspended_ > 0 || !o.activeInHierarchy_) return;
    // Set before the hook runs, so a Refresh triggered from inside Awake does not wake the
    // component twice.
    c.awakened_ = true;
    if (c.type_ && c.type_->hasUpdate) {
      c.updateSlot_ = static_cast<int>(updateList_.size());
      updateList_.push_back(&c);
    }
    if (c.type_ && c.type_->hasLateUpdate) {
      c.lateUpdateSlot_ = static_cast<int>(lateUpdateList_.size());
      lateUpdateList_.push_back(&c);
    }
    c.Awake();
    if (c.retired_) return;
  }
  // Worked out after Awake, so a component that disables itself there gets no OnEnable and is not
  // queued for Start.
  const bool want = c.enabled_ && o.activeInHierarchy_;
  if (want == c.enableDelivered_) return;
  c.enableDelivered_ = want;
  if (want) {
    if (!c.started_ && !c.inStartList_) {
      c.inStartList_ = true;
      startList_.emplace_back(&c);
    }
    c.OnEnable();
  } else {
    c.OnDisable();
  }
}

void Engine::OnLeftActiveHierarchy(SceneObject& object) {
  for (auto& c : object.components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines_.StopAll(*b);
}

void Engine::WakePending() {
  std::vector<Ref<Component>> list;
  list.swap(pendingWake_);
  for (auto& ref : list)
    if (Component* c = ref.get()) Refresh(*c);
}

Engine::ConstructionScope::ConstructionScope(Engine& engine) : engine_(engine) { ++engine_.wakeSuspended_; }

Engine::ConstructionScope::~ConstructionScope() {
  // Scopes nest: a template instantiated during a scene build takes the count from 1 to 2 and
  // back, and only the outermost end, reaching 0, wakes the components.
  if (--engine_.wakeSuspended_ == 0) engine_.WakePending();
}

// --- Removal ---

void Engine::RequestDestroy(SceneObject& object) {
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  destroyObjects_.emplace_back(&object);
}

void Engine::RequestDestroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  destroyComponents_.emplace_back(&component);
}

void Engine::ProcessDestroys() {
  // Hooks run here may request more removals, which land in the emptied queues and are handled in
  // the next round. Anything left after the last round stays queued for the next call.
  for (int round = 0; round < kMaxRemovalRounds; ++round) {
    if (destroyObjects_.empty() && destroyComponents_.empty()) break;
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (auto& ref : components)
      if (Component* c = ref.get()) DestroyComponentNow(*c);
    std::vector<Ref<SceneObject>> objects;
    objects.swap(destroyObjects_);
    for (auto& ref : objects)
      if (SceneObject* o = ref.get()) DestroyNow(*o);
  }
  CompactLists();
}

// Works in two passes over the subtree: OnDisable goes to all enabled components before the first
// OnDestroy, so an OnDisable hook can still use its neighbours. The tree is freed only after both.
void Engine::DestroyNow(SceneObject& object) {
  std::vector<SceneObject*> subtree;
  object.CollectSubtree(subtree);
  for (SceneObject* s : subtree)
    for (std::size_t i = 0; i < s->components_.size(); ++i) {
      Component& c = *s->components_[i];
      if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.OnDisable();
      }
    }
  for (SceneObject* s : subtree)
    for (std::size_t i = 0; i < s->components_.size(); ++i) Retire(*s->components_[i]);
  std::unique_ptr<SceneObject> owned = object.DetachFromParent();
  owned.reset();
}

void Engine::DestroyComponentNow(Component& component) {
  if (component.enableDelivered_) {
    component.enableDelivered_ = false;
    component.OnDisable();
  }
  Retire(component);
  auto& list = component.object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != list.end()) list.erase(it);
}

void Engine::Retire(Component& c) {
  if (c.retired_) return;
  c.retired_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    routines_.StopAll(*b);
    invokes_.CancelAll(*b);
  }
  Unlist(c);
  // A component whose object was never active had no Awake, so it gets no OnDestroy either.
  if (c.awakened_) c.OnDestroy();
}

void Engine::Unlist(Component& c) {
  if (c.updateSlot_ >= 0) {
    // Nulled rather than erased, since the other components hold indexes into this list and
    // RunUpdates may be walking it. With A, B, C in slots 0, 1, 2, removing B leaves C at 2 until
    // CompactLists moves it to 1.
    updateList_[static_cast<std::size_t>(c.updateSlot_)] = nullptr;
    c.updateSlot_ = -1;
    listsDirty_ = true;
  }
  if (c.lateUpdateSlot_ >= 0) {
    lateUpdateList_[static_cast<std::size_t>(c.lateUpdateSlot_)] = nullptr;
    c.lateUpdateSlot_ = -1;
    listsDirty_ = true;
  }
}

void Engine::CompactLists() {
  if (!listsDirty_) return;
  std::erase(updateList_, nullptr);
  std::erase(lateUpdateList_, nullptr);
  for (std::size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = static_cast<int>(i);
  for (std::size_t i = 0; i < lateUpdateList_.size(); ++i) lateUpdateList_[i]->lateUpdateSlot_ = static_cast<int>(i);
  listsDirty_ = false;
}

std::unique_ptr<SceneObject>& Engine::AdoptRoot(std::unique_ptr<SceneObject> object) {
  object->parent_ = nullptr;
  roots_.push_back(std::move(object));
  return roots_.back();
}

std::unique_ptr<SceneObject> Engine::TakeRoot(SceneObject& object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
  if (it == roots_.end()) return nullptr;
  // Ownership is moved out before the erase, which would otherwise destroy the object.
  std::unique_ptr<SceneObject> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

// --- Scenes ---

bool Engine::LoadSceneNow(const std::string& name) {
  // A pending request for the same scene is met by this load; one for another scene stays pending.
  if (pendingScene_ == name) pendingScene_.clear();
  return DoLoadScene(name);
}

bool Engine::DoLoadScene(const std::string& name) {
  for (EngineSystem* s : systems_) s->OnSceneUnloading();
  // Collected first because DestroyNow changes roots_, and held weakly because one root's hooks
  // may remove another.
  std::vector<Ref<SceneObject>> doomed;
  for (auto& r : roots_)
    if (!r->survivesLoad_) doomed.emplace_back(r.get());
  for (auto& ref : doomed)
    if (SceneObject* o = ref.get()) DestroyNow(*o);
  // Settles removals requested by the old scene's hooks before the new objects exist.
  ProcessDestroys();

  sceneName_ = name;
  ++scenesLoaded_;
  bool built = false;
  {
    // The scope closes before the broadcast, so new components have normally had Awake and
    // OnEnable by OnSceneLoaded, but not yet Start.
    ConstructionScope scope(*this);
    built = sceneBuilder_ && sceneBuilder_(name);
  }
  if (!built) Log::Error("Scene '" + name + "' could not be loaded");
  Broadcast([&](Component& c) { c.OnSceneLoaded(name); });
  return built;
}

void Engine::Broadcast(const std::function<void(Component&)>& call) {
  std::vector<Ref<Component>> live;
  for (Component* c : LiveComponents()) live.emplace_back(c);
  // enableDelivered_ is tested just before each call, so a component disabled by an earlier
  // receiver is skipped.
  for (auto& ref : live)
    if (Component* c = ref.get(); c && c->enableDelivered_) call(*c);
}

std::vector<Component*> Engine::LiveComponents() const {
  std::vector<Component*> out;
  std::vector<SceneObject*> stack;
  // Pushed in reverse so the stack pops in scene order: roots A (children A1, A2) and B give A,
  // A1, A2, B.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) out.push_back(c.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

std::size_t Engine::objectCount() const {
  std::size_t n = 0;
  std::vector<const SceneObject*> stack;
  for (auto& r : roots_) stack.push_back(r.get());
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    ++n;
    for (auto& c : o->children()) stack.push_back(c.get());
  }
  return n;
}

// --- Application ---

void Engine::ApplicationPause(bool paused) {
  Broadcast([&](Component& c) { c.OnApplicationPause(paused); });
  if (paused) Preferences::Save();
}

void Engine::Hold(const std::string& reason, bool held) {
  const auto found = std::find(holds_.begin(), holds_.end(), reason);
  // Repeating a hold, or releasing one not held, changes nothing, so each reason counts once.
  if (held == (found != holds_.end())) return;
  const bool wasHeld = isHeld();
  if (held)
    holds_.push_back(reason);
  else
    holds_.erase(found);
  // With two reasons held, releasing one leaves the game held and stops here; releasing the second
  // resumes it.
  if (wasHeld == isHeld()) return;
  Log::Info(std::string(held ? "Game held: " : "Game resumed: ") + reason);
  Time::SetHeld(held);
  ApplicationPause(held);
}

void Engine::ApplicationQuit() {
  Broadcast([](Component& c) { c.OnApplicationQuit(); });
  // Saved after the hooks, so preferences they set are included.
  Preferences::Save();
}
