#pragma once
// A component attached to a scene object. The engine calls the lifecycle
// operations below, all on the main loop, and only while the component is
// enabled and its object active in the hierarchy (Awake also for a disabled
// component, once its object is first active). Overrides must stay public so
// the registry can tell which classes take part in the per-frame calls.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Variant.h"

class SceneObject;
class ComponentType;

class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  const ComponentType* type() const { return type_; }
  std::string TypeName() const;
  std::string DebugName() const override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  // dynamic_cast, asked once per component class: the frame's walks ask
  // every component of every object what it is, and the casts' search of
  // the class tree was most of a frame's work.
  template <class T>
  T* As();
  template <class T>
  const T* As() const {
    return const_cast<Component*>(this)->As<T>();
  }

  // Calls an operation registered under `name` on this component; false when
  // there is none or the argument does not fit.
  bool CallOperation(const std::string& name, const Variant& arg);

  // --- Lifecycle (override in components) ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnSceneLoaded(const std::string& /*sceneName*/) {}

 private:
  friend class SceneObject;
  friend class Engine;

  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  int castNumber_ = -1;  // type_'s number when type_ is this object's very class
  bool enabled_ = true;
  bool awakened_ = false;
  bool enableDelivered_ = false;  // OnEnable called and not yet balanced by OnDisable
  bool started_ = false;
  bool destroyed_ = false;        // removal requested
  bool retired_ = false;          // routines stopped, lists left, OnDestroy called
  bool inStartList_ = false;
  int updateSlot_ = -1;
  int lateUpdateSlot_ = -1;
};

#include "platform/core/SceneObject.h"

template <class T>
T* Component::As() {
  if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(this);
  } else {
    if (castNumber_ < 0) return dynamic_cast<T*>(this);
    static std::vector<signed char> isA;  // by class number: 1 a T, 0 not, -1 not asked yet
    const auto at = static_cast<std::size_t>(castNumber_);
    if (at >= isA.size()) isA.resize(at + 1, -1);
    if (isA[at] < 0) isA[at] = dynamic_cast<T*>(this) != nullptr;
    return isA[at] ? static_cast<T*>(this) : nullptr;
  }
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
