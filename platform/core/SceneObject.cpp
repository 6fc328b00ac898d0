#include "platform/core/SceneObject.h"

#include <algorithm>
#include <new>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"

namespace {
// Matches the parts from index on against active descendants. It backtracks: if the first child
// called "a" has no "b" below it, the next child called "a" is tried.
SceneObject* FindActiveBelow(const SceneObject& from, const std::vector<std::string_view>& parts, std::size_t index) {
  if (index == parts.size()) return const_cast<SceneObject*>(&from);
  for (const auto& child : from.children())
    if (child->activeInHierarchy() && child->name() == parts[index])
      if (SceneObject* found = FindActiveBelow(*child, parts, index + 1)) return found;
  return nullptr;
}
}  // namespace

SceneObject::SceneObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children first, then our components: anything that escaped the regular
  // removal still leaves the engine's lists before its memory goes.
  children_.clear();
  // The engine must let go of each component while it still exists, so this comes before the list
  // is cleared.
  for (auto& c : components_) engine_.Retire(*c);
  components_.clear();
  EndLifetime();
}

// --- Memory ---
// Scenes make and drop objects by the thousand (a room's entry drops the
// other rooms' anchors, a scene load makes them): a freed object's memory
// waits here for the next object instead of going back to the heap, where
// each release cost more than the rest of the object's removal. Objects are
// made and removed on the game's thread only. Sanitised builds use the heap,
// so that a use after removal is still caught.

#if defined(__SANITIZE_ADDRESS__)
#define TIDY_HEAP_SCENE_OBJECTS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIDY_HEAP_SCENE_OBJECTS 1
#endif
#endif

namespace {
// The link is written into the freed block itself, so the list needs no memory of its own.
struct FreeObject {
  FreeObject* next;
};
FreeObject* gFreeObjects = nullptr;
}  // namespace

void* SceneObject::operator new(std::size_t size) {
#ifndef TIDY_HEAP_SCENE_OBJECTS
  if (gFreeObjects) {  // every block is one object's size: the class is final
    FreeObject* memory = gFreeObjects;
    gFreeObjects = memory->next;
    return memory;
  }
#endif
  return ::operator new(size);
}

void SceneObject::operator delete(void* memory) {
#ifndef TIDY_HEAP_SCENE_OBJECTS
  if (memory) {
    // The block freed last is handed out first. Blocks on this list stay reserved for scene
    // objects.
    gFreeObjects = new (memory) FreeObject{gFreeObjects};
    return;
  }
#endif
  ::operator delete(memory);
}

// --- Lifetime ---

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  // Ownership goes to the parent or to the engine, so the returned pointer must not be deleted by
  // the caller.
  Engine& engine = Engine::Current();
  std::unique_ptr<SceneObject> object(new SceneObject(engine, std::move(name)));
  SceneObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    // A new object has no components to notify, so the flag is copied directly without
    // UpdateHierarchyActivity.
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(object));
  } else {
    engine.AdoptRoot(std::move(object));
  }
  return raw;
}

// Only files a request with the object's engine; null is ignored.
void SceneObject::Destroy(SceneObject* object) {
  if (object) object->engine_.RequestDestroy(*object);
}

void SceneObject::Destroy(Component* component) {
  if (component) component->object_->engine_.RequestDestroy(*component);
}

// The flag is set on the topmost ancestor, even when this is called on a nested object.
void SceneObject::DontDestroyOnLoad() { root()->survivesLoad_ = true; }

// --- Identity ---

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

// --- Activity ---

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateHierarchyActivity();
}

// Works in two phases: first the flags of the whole subtree are settled, then components are told.
// A component refreshed early therefore already sees the final state of the objects below and
// beside it.
void SceneObject::UpdateHierarchyActivity() {
  std::vector<SceneObject*> changed;
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // Active means switched on here and under an active parent. Parents are handled before their
    // children, so the parent's flag is already up to date.
    bool want = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    if (want == o->activeInHierarchy_) continue;  // its subtree follows it, so nothing below changes either
    o->activeInHierarchy_ = want;
    if (!o->components_.empty()) changed.push_back(o);  // only components hear of it
    // Pushed in reverse so that the first child is popped first, which notifies objects in tree
    // order.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (SceneObject* o : changed) {
    if (!o->activeInHierarchy_) engine_.OnLeftActiveHierarchy(*o);
    // Indexed because a refresh may add components and reallocate the list; added ones are then
    // refreshed too.
    for (std::size_t i = 0; i < o->components_.size(); ++i) engine_.Refresh(*o->components_[i]);
  }
}

// Appends without clearing out, each parent ahead of its descendants.
void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
  out.push_back(this);
  for (auto& child : children_) child->CollectSubtree(out);
}

// --- Transform ---

Transform2D SceneObject::localToWorld() const {
  Transform2D t = Transform2D::FromLocal(localPosition_, localRotation_, localScale_);
  // Each ancestor is multiplied on the left, so the object's own transform applies first and the
  // root's last.
  for (const SceneObject* p = parent_; p; p = p->parent_)
    t = Transform2D::FromLocal(p->localPosition_, p->localRotation_, p->localScale_) * t;
  return t;
}

Vec3 SceneObject::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void SceneObject::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Angles are added without wrapping: 270 degrees under a parent at 180 reads as 450.
float SceneObject::rotation() const {
  float r = localRotation_;
  for (const SceneObject* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

void SceneObject::setRotation(float worldDegrees) {
  localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate when a rotated
// object sits under an unevenly scaled parent.
Vec3 SceneObject::lossyScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

// --- Hierarchy ---

std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
  if (!parent_) return engine_.TakeRoot(*this);
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  std::unique_ptr<SceneObject> owned = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return owned;
}

// With keepWorld the local values are recalculated so the object stays where it was; without it
// they are kept as they are, and the object moves with its new parent.
void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // Without this check the object would end up owning itself through its own descendant.
  if (newParent && (newParent == this || newParent->IsChildOf(this))) {
    Log::Error("Cannot put " + Path() + " under its own descendant " + newParent->Path());
    return;
  }
  // World values depend on the old parent chain, so they are read before detaching.
  const Vec3 worldPosition = position();
  const float worldRotation = rotation();
  const Vec3 worldScale = lossyScale();

  std::unique_ptr<SceneObject> owned = DetachFromParent();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
  } else {
    engine_.AdoptRoot(std::move(owned));
  }

  if (keepWorld) {
    const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 becomes 3. Under a parent scale of 0 no answer
    // exists, so 6 is kept.
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)};
    localRotation_ = worldRotation - (newParent ? newParent->rotation() : 0.0f);
    localPosition_ = newParent ? newParent->InverseTransformPoint(worldPosition) : worldPosition;
  }
  // Needed because the new parent's activity may differ from the old one's.
  UpdateHierarchyActivity();
}

SceneObject* SceneObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

int SceneObject::siblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : engine_.roots();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

// The index is the final position. Moving A to 2 in A, B, C first leaves B, C and then inserts at
// the end, giving B, C, A. Values outside the list are clamped.
void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : engine_.roots_;
  int current = siblingIndex();
  if (current < 0) return;
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  auto owned = std::move(siblings[static_cast<std::size_t>(current)]);
  siblings.erase(siblings.begin() + current);
  siblings.insert(siblings.begin() + index, std::move(owned));
}

void SceneObject::SetAsLastSibling() {
  const auto& siblings = parent_ ? parent_->children_ : engine_.roots();
  SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* at = this;
  for (std::string_view part : Strings::SplitPath(path)) {
    const SceneObject* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<SceneObject*>(at);
}

// Looks at any depth above, but an object does not count as its own child.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

SceneObject* SceneObject::root() {
  SceneObject* r = this;
  while (r->parent_) r = r->parent_;
  return r;
}

// --- Scene lookup ---

namespace {
// The one walk behind every lookup. A template, so that the lookups of this
// file run their test inline: a room's entry walks the whole scene several
// times, and a call through std::function per object was most of each walk.
template <class Visitor>
void VisitActiveObjects(Visitor&& visitor) {
  std::vector<SceneObject*> stack;
  stack.reserve(64);
  const auto& roots = Engine::Current().roots();
  // Reversed here and for children below, so the stack yields objects in tree order, parents
  // first.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // Skipping here drops the whole subtree, since nothing below an inactive object is active.
    if (!o->activeInHierarchy()) continue;
    // A visitor returns true to end the walk.
    if (visitor(*o)) return;
    const auto& children = o->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
  }
}
}  // namespace

void SceneObject::VisitActive(const std::function<bool(SceneObject&)>& visitor) { VisitActiveObjects(visitor); }

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
  const bool fromRoot = !nameOrPath.empty() && nameOrPath.front() == '/';
  const auto parts = Strings::SplitPath(nameOrPath);
  if (parts.empty()) return nullptr;
  SceneObject* found = nullptr;
  VisitActiveObjects([&](SceneObject& o) {
    if (fromRoot && o.parent_) return false;
    if (o.name_ != parts[0]) return false;
    found = FindActiveBelow(o, parts, 1);
    return found != nullptr;
  });
  return found;
}

// Returns active objects only, in tree order.
std::vector<SceneObject*> SceneObject::FindWithTag(std::string_view tag) {
  std::vector<SceneObject*> out;
  VisitActiveObjects([&](SceneObject& o) {
    if (o.tag_ == tag) out.push_back(&o);
    return false;
  });
  return out;
}

// --- Components ---

Component* SceneObject::AddComponent(const ComponentType& type) {
  auto component = type.Create();
  if (!component) {
    Log::Error("Component type '" + type.name() + "' cannot be created on its own");
    return nullptr;
  }
  return AddComponent(std::move(component), &type);
}

// Takes ownership. The back pointer, type and cast number are set before the engine hears of the
// component, so its hooks can use them.
Component* SceneObject::AddComponent(std::unique_ptr<Component> component, const ComponentType* type) {
  Component* raw = component.get();
  raw->object_ = this;
  raw->type_ = type;
  // A class made by another's factory would share its number and its answers.
  raw->castNumber_ = type && type->typeIndex() == std::type_index(typeid(*raw)) ? type->number() : -1;
  components_.push_back(std::move(component));
  engine_.OnComponentAdded(*raw);
  return raw;
}

// Returns the first match in the order of adding; components without a type are passed over.
Component* SceneObject::GetComponentOfType(const ComponentType& type) const {
  for (const auto& c : components_)
    if (c->type_ && c->type_->IsA(type)) return c.get();
  return nullptr;
}

// --- Messages ---

bool SceneObject::SendMessage(const std::string& name, const Variant& arg, bool requireReceiver) {
  bool received = false;
  if (activeInHierarchy_) {
    // Indexed, because a receiver may add components while it runs; those are offered the message
    // as well.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (!c.type_) continue;
      if (c.type_->FindOperation(name)) {
        c.CallOperation(name, arg);
        received = true;
      } else if (c.type_->FindRoutine(name)) {
        // Only a Behaviour can start routines, so other components do not count as receivers here.
        if (auto* b = dynamic_cast<Behaviour*>(&c)) {
          b->StartRoutine(name, arg);
          received = true;
        }
      }
    }
  }
  if (!received && requireReceiver)
    Log::Error("SendMessage " + name + " has no receiver on " + Path());
  return received;
}
