#pragma once
// A checked description of an object tree, read from a scene or template file
// with every nested template expanded and every override applied. Building it
// makes the objects; nothing in it can be refused any more except field values,
// whose fit is only known once the objects exist (references, sprites).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Vec.h"

class ComponentType;
struct FieldInfo;

// Where a field value was written, for error lines and for resolving its paths.
struct ContentOrigin {
  std::string file;
  std::string objectPath;  // within that file's own tree
  // How many levels above the value's object its paths start: the root of the
  // template it was written in, or past the top for the scene's roots.
  int scopeUp = 0;
};

struct FieldValue {
  std::string name;
  nlohmann::json value;
  ContentOrigin origin;
  const FieldInfo* info = nullptr;  // the field `name` names, found once by the parser
};

struct ComponentPlan {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<FieldValue> fields;
};

struct ObjectPlan {
  std::string name;
  bool active = true;
  std::string tag = "Untagged";
  int layer = 0;
  Vec3 position{};
  float rotation = 0;
  Vec3 scale{1, 1, 1};
  std::vector<ComponentPlan> components;
  std::vector<ObjectPlan> children;
};

// What a plan makes once every template in it is expanded. Each template keeps
// its own, so that instancing one is weighed before its plan is copied.
struct PlanSize {
  int objects = 0;
  int depth = 0;          // levels of objects, the plan's root being one
  int templateDepth = 0;  // templates instanced one inside the next, the plan's own file being one
};
