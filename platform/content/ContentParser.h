#pragma once
// Reads one scene or template file into object plans: checks every property,
// component type and field name, expands the templates it instances and
// applies their overrides. Every fault is added to the problem list and
// reading goes on, so one pass reports them all.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentProblem.h"
#include "platform/content/ObjectPlan.h"

class ResourceStore;

class ContentParser {
 public:
  // Limits on what one scene or template makes, with every template in it
  // expanded. Reading and building recurse once a level, so deeper content
  // would overflow the stack, and a template instanced many times inside
  // another multiplies: without a bound a small file can ask for billions of
  // objects. The game's content stays far below each (nine levels, templates
  // two deep, about 1,100 objects in its largest scene).
  static constexpr int kMaxDepth = 64;
  static constexpr int kMaxTemplateDepth = 16;
  static constexpr int kMaxObjects = 20000;

  ContentParser(ResourceStore& store, std::string file, std::vector<ContentProblem>& problems);

  // { "objects": [ node, ... ] }: the scene's top objects.
  std::vector<ObjectPlan> ParseScene(const nlohmann::json& doc);
  // One node, the template's root; unless it is given a name it is named after the file.
  std::optional<ObjectPlan> ParseTemplate(const nlohmann::json& doc, const std::string& templatePath);
  // What the last parse made (its template depth counts the file itself).
  const PlanSize& size() const { return size_; }

 private:
  std::optional<ObjectPlan> ParseNode(const nlohmann::json& j, const std::string& parentPath, int depth,
                                      const std::string& defaultName);
  std::optional<ObjectPlan> ParseInstance(const nlohmann::json& j, const std::string& parentPath, int depth,
                                          const std::string& defaultName);
  void ReadProperties(const nlohmann::json& j, ObjectPlan& plan, const std::string& path);
  void ReadComponents(const nlohmann::json& list, ObjectPlan& plan, const std::string& path, int depth);
  void ReadComponentOverrides(const nlohmann::json& map, ObjectPlan& plan, const std::string& path, int depth);
  void ReadFields(const nlohmann::json& j, ComponentPlan& component, const std::string& path, int depth);
  void ReadChildren(const nlohmann::json& list, ObjectPlan& plan, const std::string& path, int depth);
  void ApplyOverrides(const nlohmann::json& map, ObjectPlan& instance, const std::string& path, int depth,
                      const std::string& templatePath);
  void RefuseUnknownKeys(const nlohmann::json& j, const std::vector<std::string>& allowed, const std::string& path);
  void Problem(const std::string& path, const std::string& field, const std::string& message);
  // Counts the objects a node adds, `levels` deep below `depth`; false, with
  // one problem, when that passes a limit (the first time only for the count).
  bool Admit(const PlanSize& made, int depth, const std::string& path, const std::string& field);
  void TemplatesTooDeep(const std::string& path);

  ResourceStore& store_;
  std::string file_;
  std::vector<ContentProblem>& problems_;
  int scopeDepth_ = 0;  // the depth paths start from: -1 above a scene's top objects, 0 at a template's root
  PlanSize size_;
  bool tooMany_ = false;  // past kMaxObjects: the rest of the file is not read
};
