#pragma once
// Makes objects from plans: creates every object and component first, then
// binds every field, so references find any object of the tree (inactive
// ones too). Everything happens in one construction scope: the components
// wake (Awake, OnEnable) only after all fields are bound.
//
// When a field is refused nothing is kept: the new objects were inactive
// from the start, so no component of them ever woke, and they are removed
// at the end of the frame.
#include <span>
#include <vector>

#include "platform/content/ContentProblem.h"
#include "platform/content/ObjectPlan.h"
#include "platform/core/FieldContext.h"

class Component;
class ResourceStore;
class SceneObject;

class ObjectBuilder final : public FieldContext {
 public:
  explicit ObjectBuilder(ResourceStore& store) : store_(store) {}

  // The top objects, made under `parent` (as scene roots when null), or
  // nothing when a field was refused; faults are added to `problems`.
  std::vector<SceneObject*> Build(std::span<const ObjectPlan> plans, SceneObject* parent,
                                  std::vector<ContentProblem>& problems);

  SceneObject* ResolveObject(const std::string& path) override;
  ResourceStore& Resources() override { return store_; }

 private:
  struct Made {
    SceneObject* object;
    int parent;  // index in made_, -1 for a top object
  };
  struct MadeComponent {
    Component* component;
    const ComponentPlan* plan;
    int object;  // index in made_
  };

  void Create(const ObjectPlan& plan, SceneObject* parent, int parentIndex);
  void Bind(std::vector<ContentProblem>& problems);

  ResourceStore& store_;
  std::vector<Made> made_;
  std::vector<MadeComponent> components_;
  std::vector<SceneObject*> tops_;
  // The value being bound: its object and how far up its paths start.
  int bindingObject_ = -1;
  int bindingScopeUp_ = 0;
};
