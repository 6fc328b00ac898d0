#pragma once
// An object tree read once from a template file ("Prefabs/Tools/Duster"),
// ready to be instantiated any number of times. Get one from the ResourceStore.
#include <string>
#include <vector>

#include "platform/content/ContentProblem.h"
#include "platform/content/ObjectPlan.h"

class SceneObject;

class Template {
 public:
  Template(std::string path, ObjectPlan plan, PlanSize size)
      : path_(std::move(path)), plan_(std::move(plan)), size_(size) {}

  const std::string& path() const { return path_; }
  const ObjectPlan& plan() const { return plan_; }
  const PlanSize& size() const { return size_; }

  // Makes the tree under `parent` (a scene root when null) with the
  // template's transform as its local one, binds its fields and wakes its
  // components within this call. nullptr, with error lines, when a field is
  // refused.
  SceneObject* Instantiate(SceneObject* parent = nullptr) const;
  // The same without logging: faults are added to `problems`.
  SceneObject* Instantiate(SceneObject* parent, std::vector<ContentProblem>& problems) const;

 private:
  std::string path_;
  ObjectPlan plan_;
  PlanSize size_;
};
