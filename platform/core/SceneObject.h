#pragma once
// A named object of the running scene: active flag, tag, physics layer,
// transform, parent and ordered children, and ordered components.
//
// Index:
//   identity      name, tag, layer, Path
//   activity      SetActive, activeSelf, activeInHierarchy
//   transform     local and world position, rotation (degrees about the screen axis), scale
//   hierarchy     parent, SetParent (keeping the world placement), children, FindChild
//   scene lookup  Find (active objects only), FindWithTag, FindObjectOfType
//   components    AddComponent, GetComponent(s), GetComponentInChildren/InParent
//   messages      SendMessage
//   lifetime      Create, Destroy (deferred to the end of the frame), DontDestroyOnLoad
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform2D.h"
#include "platform/core/Variant.h"
#include "platform/core/Vec.h"

class Component;
class ComponentType;
class Engine;

class SceneObject final : public Object {
 public:
  ~SceneObject() override;

  // --- Lifetime ---
  // Creates an object under `parent` (a root of the scene when null).
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  // Objects' memory is kept for the next ones (see SceneObject.cpp).
  static void* operator new(std::size_t size);
  static void operator delete(void* memory);
  static void Destroy(SceneObject* object);
  static void Destroy(Component* component);
  bool isBeingDestroyed() const { return destroyRequested_; }
  // Marks this object's root to survive scene loads.
  void DontDestroyOnLoad();
  bool survivesLoad() const { return survivesLoad_; }

  // --- Identity ---
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  std::string Path() const;
  std::string DebugName() const override { return Path(); }

  // --- Activity ---
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- Transform ---
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;
  void setRotation(float worldDegrees);
  // The world scale as the product of the local scales up the tree.
  Vec3 lossyScale() const;
  void Rotate(float degrees) { localRotation_ += degrees; }
  Transform2D localToWorld() const;
  Vec3 TransformPoint(Vec3 local) const { return localToWorld().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return localToWorld().Inverse().Apply(world); }

  // --- Hierarchy ---
  SceneObject* parent() const { return parent_; }
  // Attaches under `parent` (root when null) as its last child; with
  // keepWorld the world position, rotation and scale stay as they were.
  void SetParent(SceneObject* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int index) const;
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A child by name or slash path below this object, inactive ones included.
  SceneObject* FindChild(std::string_view path) const;
  bool IsChildOf(const SceneObject* ancestor) const;
  SceneObject* root();

  // --- Scene lookup (active objects only) ---
  // By name anywhere in the scene, or by path: the first part names an object
  // anywhere, the rest are its children.
  static SceneObject* Find(std::string_view nameOrPath);
  static std::vector<SceneObject*> FindWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType();
  // Visits active objects depth first in scene order until the visitor returns true.
  static void VisitActive(const std::function<bool(SceneObject&)>& visitor);

  // --- Components ---
  template <class T>
  T* AddComponent();
  Component* AddComponent(const ComponentType& type);
  Component* AddComponent(std::unique_ptr<Component> component, const ComponentType* type);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponentOfType(const ComponentType& type) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- Messages ---
  // Calls the operation registered as `name` on every component that has
  // one, enabled or not. An inactive object, or one without a receiver,
  // ignores the message; with requireReceiver that is logged as an error.
  // Returns whether any component received it.
  bool SendMessage(const std::string& name, const Variant& arg = {}, bool requireReceiver = false);

 private:
  friend class Engine;
  friend class Component;
  SceneObject(Engine& engine, std::string name);

  void UpdateHierarchyActivity();
  void CollectSubtree(std::vector<SceneObject*>& out);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  std::unique_ptr<SceneObject> DetachFromParent();

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool survivesLoad_ = false;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

template <class T>
T* SceneObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(AddComponent(std::make_unique<T>(), ComponentRegistry::Find(typeid(T))));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = c->template As<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = c->template As<T>()) out.push_back(t);
  return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (auto* t = c->template As<T>()) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* SceneObject::FindObjectOfType() {
  T* found = nullptr;
  VisitActive([&](SceneObject& o) {
    found = o.GetComponent<T>();
    return found != nullptr;
  });
  return found;
}

// References in content are slash paths from the scene or template root, or null.
template <>
struct FieldTraits<Ref<SceneObject>> {
  static FieldError Bind(Ref<SceneObject>& f, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) return f = {}, FieldError{};
    if (!j.is_string()) return "expected an object path";
    SceneObject* o = ctx.ResolveObject(j.get<std::string>());
    if (!o) return "no object at path '" + j.get<std::string>() + "'";
    f = o;
    return {};
  }
  static nlohmann::json ToJson(const Ref<SceneObject>& f) { return f ? nlohmann::json(f->Path()) : nullptr; }
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static FieldError Bind(Ref<T>& f, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) return f = {}, FieldError{};
    if (!j.is_string()) return "expected an object path";
    SceneObject* o = ctx.ResolveObject(j.get<std::string>());
    if (!o) return "no object at path '" + j.get<std::string>() + "'";
    T* c = o->GetComponent<T>();
    if (!c) return "object '" + j.get<std::string>() + "' has no " + ComponentTypeNameOf();
    f = c;
    return {};
  }
  static nlohmann::json ToJson(const Ref<T>& f) { return f ? nlohmann::json(f->object().Path()) : nullptr; }

 private:
  static std::string ComponentTypeNameOf() {
    const ComponentType* t = ComponentRegistry::Find(typeid(T));
    return t ? t->name() : "such component";
  }
};
