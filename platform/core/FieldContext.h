#pragma once
// What a field needs while content binds it: objects of the same scene or
// template by path, and resources by path. The content loader implements it.
#include <string>

class SceneObject;
class ResourceStore;

class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // The object at a slash path from the scene (or template) root; inactive
  // objects are found too. nullptr when there is none.
  virtual SceneObject* ResolveObject(const std::string& path) = 0;
  virtual ResourceStore& Resources() = 0;
};
