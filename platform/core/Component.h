#pragma once
// A component attached to a scene object. The engine calls the lifecycle
// operations below, all on the main loop, and only while the component is
// enabled and its object active in the hierarchy (Awake also for a disabled
// component, once its object is first active). Overrides must stay public so
// the registry can tell which classes take part in the per-frame calls.
#include <string>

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
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
