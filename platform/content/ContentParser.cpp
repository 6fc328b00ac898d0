/*
 * Turns the JSON of a scene or a template into a tree of ObjectPlans, gathering faults as it goes
 * instead of stopping at the first. ParseNode reads a plain object and hands one with a "template"
 * key to ParseInstance, which copies the loaded template's plan and lays the instance's changes
 * over it; both reach their children through ReadChildren, which calls ParseNode again. Admit
 * keeps a running size against the limits. ParseScene and ParseTemplate reset that size, so a
 * parser reads one document at a time.
 */
#include "platform/content/ContentParser.h"

#include <algorithm>

#include "platform/content/ResourceStore.h"
#include "platform/content/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Layers.h"
#include "platform/core/Strings.h"

namespace {
const std::vector<std::string> kProperties = {"name", "active", "tag", "layer", "position", "rotation", "scale"};

std::vector<std::string> With(std::vector<std::string> keys, std::initializer_list<const char*> more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

std::string Join(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// "Prefabs/Tools/Duster" gives "Duster"; a path without a slash comes back whole.
std::string LastSegment(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The node's name when it has a valid one; faults in it are reported with the other properties.
std::string NameOf(const nlohmann::json& j, const std::string& fallback) {
  return j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : fallback;
}

// [x, y] or [x, y, z]; a missing z takes `z`.
std::optional<Vec3> ReadVec3(const nlohmann::json& j, float z) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) return std::nullopt;
  for (const auto& v : j)
    if (!v.is_number()) return std::nullopt;
  // The callers pass 0 for a position and 1 for a scale, so [2, 3] becomes (2, 3, 0) or (2, 3, 1).
  return Vec3{j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : z};
}

// Goes down one level for each name and gives null at the first one missing; among siblings of the
// same name the first is taken. The result points into a children vector, so it is good only until
// that vector, or one further up, grows.
ObjectPlan* FindDescendant(ObjectPlan& from, const std::vector<std::string_view>& parts) {
  ObjectPlan* at = &from;
  for (const auto& part : parts) {
    auto it = std::find_if(at->children.begin(), at->children.end(), [&](const ObjectPlan& c) { return c.name == part; });
    if (it == at->children.end()) return nullptr;
    at = &*it;
  }
  return at;
}
}  // namespace

ContentParser::ContentParser(ResourceStore& store, std::string file, std::vector<ContentProblem>& problems)
    : store_(store), file_(std::move(file)), problems_(problems) {}

void ContentParser::Problem(const std::string& path, const std::string& field, const std::string& message) {
  problems_.push_back({file_, path, field, message});
}

// Counts an object, or a whole template at once, before its plan is made. A refusal adds nothing
// to the size.
bool ContentParser::Admit(const PlanSize& made, int depth, const std::string& path, const std::string& field) {
  // Once the object limit is passed, the rest of the document is refused silently, so the fault is
  // reported once and not for each further object.
  if (tooMany_) return false;
  // The depth counts the levels above the object: a template 3 levels high placed at depth 2
  // reaches down to level 5.
  if (depth + made.depth > kMaxDepth) {
    Problem(path, field, "objects nested more than " + std::to_string(kMaxDepth) + " levels deep");
    return false;
  }
  if (size_.objects + made.objects > kMaxObjects) {
    Problem(path, field, "makes more than " + std::to_string(kMaxObjects) + " objects");
    tooMany_ = true;
    return false;
  }
  size_.objects += made.objects;
  size_.depth = std::max(size_.depth, depth + made.depth);
  // A plain object passes 0, so a document without instances has a template depth of 1, and one
  // that instances such a template has 2.
  size_.templateDepth = std::max(size_.templateDepth, 1 + made.templateDepth);
  return true;
}

void ContentParser::TemplatesTooDeep(const std::string& path) {
  Problem(path, "template", "templates nested more than " + std::to_string(kMaxTemplateDepth) + " deep");
}

// An unknown key is reported and otherwise ignored; the object is still built.
void ContentParser::RefuseUnknownKeys(const nlohmann::json& j, const std::vector<std::string>& allowed,
                                      const std::string& path) {
  for (const auto& [key, value] : j.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Problem(path, key, "unknown property");
}

std::vector<ObjectPlan> ContentParser::ParseScene(const nlohmann::json& doc) {
  // ReadFields subtracts this from an object's depth, so the fields of a root object get 1 in a
  // scene and 0 in a template.
  scopeDepth_ = -1;
  size_ = {};
  tooMany_ = false;
  std::vector<ObjectPlan> objects;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    Problem("", "", "expected { \"objects\": [ ... ] }");
    return objects;
  }
  RefuseUnknownKeys(doc, {"objects"}, "");
  const auto& list = doc["objects"];
  // An object that cannot be planned is left out and the next one is still read, so one run can
  // report faults in several objects.
  for (const auto& j : list) {
    if (!j.is_object())
      Problem("", "objects", "expected an object");
    else if (auto plan = ParseNode(j, "", 0, ""))
      objects.push_back(std::move(*plan));
  }
  return objects;
}

std::optional<ObjectPlan> ContentParser::ParseTemplate(const nlohmann::json& doc, const std::string& templatePath) {
  scopeDepth_ = 0;
  size_ = {};
  tooMany_ = false;
  if (!doc.is_object()) {
    Problem("", "", "expected an object");
    return std::nullopt;
  }
  // The root may go without a name, as the last part of the template's path stands in for it.
  return ParseNode(doc, "", 0, LastSegment(templatePath));
}

std::optional<ObjectPlan> ContentParser::ParseNode(const nlohmann::json& j, const std::string& parentPath, int depth,
                                                   const std::string& defaultName) {
  if (j.contains("template")) return ParseInstance(j, parentPath, depth, defaultName);

  ObjectPlan plan;
  plan.name = defaultName;
  // A name that is not a text gets past this test; ReadProperties reports it.
  if (!j.contains("name") && defaultName.empty()) {
    Problem(parentPath, "name", "an object needs a name");
    return std::nullopt;
  }
  const std::string path = Join(parentPath, NameOf(j, defaultName));
  // Asked before the components and children are read, so a refused object takes its whole subtree
  // with it and nothing below it is walked.
  if (!Admit({1, 1, 0}, depth, path, "")) return std::nullopt;
  RefuseUnknownKeys(j, With(kProperties, {"components", "children"}), path);
  ReadProperties(j, plan, path);
  if (j.contains("components")) ReadComponents(j["components"], plan, path, depth);
  if (j.contains("children")) ReadChildren(j["children"], plan, path, depth);
  return plan;
}

std::optional<ObjectPlan> ContentParser::ParseInstance(const nlohmann::json& j, const std::string& parentPath,
                                                       int depth, const std::string& defaultName) {
  const auto& templateJson = j["template"];
  if (!templateJson.is_string()) {
    Problem(Join(parentPath, NameOf(j, "")), "template", "expected a template path");
    return std::nullopt;
  }
  const std::string templatePath = templateJson.get<std::string>();
  // A path for the messages until the plan is loaded: the instance's own name if it has one, then
  // the default name, then the last part of the template's path.
  std::string path = Join(parentPath, NameOf(j, defaultName.empty() ? LastSegment(templatePath) : defaultName));
  if (!ResourceStore::IsSafePath(templatePath)) {
    Problem(path, "template", "unsafe resource path '" + templatePath + "'");
    return std::nullopt;
  }
  ResourceStore::TemplateLoad load = store_.LoadTemplateChecked(templatePath);
  switch (load.status) {
    case ResourceStore::TemplateLoad::Status::Missing:
      Problem(path, "template", "no template '" + templatePath + "'");
      return std::nullopt;
    case ResourceStore::TemplateLoad::Status::Cycle:
      Problem(path, "template", "template '" + templatePath + "' instances itself");
      return std::nullopt;
    case ResourceStore::TemplateLoad::Status::TooDeep:
      TemplatesTooDeep(path);
      return std::nullopt;
    case ResourceStore::TemplateLoad::Status::Broken:
      // The faults found in the template itself are passed on, with no further message about this
      // instance.
      problems_.insert(problems_.end(), load.problems.begin(), load.problems.end());
      return std::nullopt;
    case ResourceStore::TemplateLoad::Status::Loaded:
      break;
  }
  // The templates being read around this one and those it holds make one chain.
  if (store_.templatesBeingRead() + load.result->size().templateDepth > kMaxTemplateDepth) {
    TemplatesTooDeep(path);
    return std::nullopt;
  }
  // Comes before the copy below, because instances within instances multiply: ten of a template
  // with 100 objects add 1000, and a refused one should not be copied first.
  if (!Admit(load.result->size(), depth, path, "template")) return std::nullopt;

  // A copy, so that the changes below stay with this instance and do not reach the loaded
  // template.
  ObjectPlan plan = load.result->plan();
  // A default name comes only from ParseTemplate, when the root of a template is itself an
  // instance. It then replaces the name of the template underneath, and a "name" property read
  // below replaces both.
  if (!defaultName.empty()) plan.name = defaultName;
  RefuseUnknownKeys(j, With(kProperties, {"template", "components", "overrides", "children"}), path);
  ReadProperties(j, plan, path);
  // The name is settled now, so messages from here on use the one the object will have.
  path = Join(parentPath, plan.name);
  if (j.contains("components")) ReadComponentOverrides(j["components"], plan, path, depth);
  if (j.contains("overrides")) ApplyOverrides(j["overrides"], plan, path, depth, templatePath);
  // Children are added after the overrides, so an override path finds only the template's own
  // objects and cannot reach a child added here.
  if (j.contains("children")) ReadChildren(j["children"], plan, path, depth);
  return plan;
}

void ContentParser::ApplyOverrides(const nlohmann::json& map, ObjectPlan& instance, const std::string& path,
                                   int depth, const std::string& templatePath) {
  if (!map.is_object()) {
    Problem(path, "overrides", "expected { \"Child/Path\": { ... } }");
    return;
  }
  // Every target is found by the template's own names before any override renames one.
  struct Target {
    ObjectPlan* plan;
    const nlohmann::json* entry;
    std::string path;
    int depth;
  };
  std::vector<Target> targets;
  for (const auto& [key, entry] : map.items()) {
    const std::vector<std::string_view> parts = Strings::SplitPath(key);
    // An empty path would lead to the instance itself, whose own changes are written beside
    // "template"; it is reported as not found.
    ObjectPlan* target = parts.empty() ? nullptr : FindDescendant(instance, parts);
    if (!target) {
      Problem(path, "overrides", "no object '" + key + "' in template '" + templatePath + "'");
      continue;
    }
    if (!entry.is_object()) {
      Problem(Join(path, key), "overrides", "expected an object");
      continue;
    }
    // With the instance at depth 1, "Body/Arm" has two parts and so lies at depth 3. The entry is
    // kept by pointer into the JSON, which stays unchanged throughout.
    targets.push_back({target, &entry, Join(path, key), depth + static_cast<int>(parts.size())});
  }
  // This pass changes properties and component fields but adds no children, so the plan pointers
  // gathered above stay good.
  for (const Target& t : targets) {
    RefuseUnknownKeys(*t.entry, With(kProperties, {"components", "children"}), t.path);
    ReadProperties(*t.entry, *t.plan, t.path);
    if (t.entry->contains("components")) ReadComponentOverrides((*t.entry)["components"], *t.plan, t.path, t.depth);
  }
  // Adding children moves the siblings below a target, so the deepest targets take theirs first.
  std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.depth > b.depth; });
  for (const Target& t : targets)
    if (t.entry->contains("children")) ReadChildren((*t.entry)["children"], *t.plan, t.path, t.depth);
}

// Sets only what the JSON has, so a plain object keeps the plan's defaults and an instance keeps
// its template's values. A value of the wrong kind is reported and the old one stays.
void ContentParser::ReadProperties(const nlohmann::json& j, ObjectPlan& plan, const std::string& path) {
  auto text = [&](const char* key, std::string& out) {
    if (!j.contains(key)) return;
    if (j[key].is_string())
      out = j[key].get<std::string>();
    else
      Problem(path, key, "expected a text");
  };
  text("name", plan.name);
  text("tag", plan.tag);
  if (j.contains("active")) {
    if (j["active"].is_boolean())
      plan.active = j["active"].get<bool>();
    else
      Problem(path, "active", "expected true or false");
  }
  if (j.contains("layer")) {
    const auto& layer = j["layer"];
    // The -1 stands for a layer that is not a text, which gets a message of its own below. An
    // empty name is refused whatever number the lookup gives for it.
    const int number = layer.is_string() ? Layers::NameToLayer(layer.get<std::string>()) : -1;
    if (!layer.is_string())
      Problem(path, "layer", "expected a layer name");
    else if (number < 0 || layer.get<std::string>().empty())
      Problem(path, "layer", "unknown layer '" + layer.get<std::string>() + "'");
    else
      plan.layer = number;
  }
  if (j.contains("position")) {
    if (auto v = ReadVec3(j["position"], 0))
      plan.position = *v;
    else
      Problem(path, "position", "expected [x, y] or [x, y, z]");
  }
  if (j.contains("scale")) {
    if (auto v = ReadVec3(j["scale"], 1))
      plan.scale = *v;
    else
      Problem(path, "scale", "expected [x, y] or [x, y, z]");
  }
  if (j.contains("rotation")) {
    if (j["rotation"].is_number())
      plan.rotation = j["rotation"].get<float>();
    else
      Problem(path, "rotation", "expected a number of degrees");
  }
}

// Makes a new component for each entry, where ReadComponentOverrides changes those already there.
// A bad entry is skipped and the others are still read.
void ContentParser::ReadComponents(const nlohmann::json& list, ObjectPlan& plan, const std::string& path, int depth) {
  if (!list.is_array()) {
    Problem(path, "components", "expected an array");
    return;
  }
  for (const auto& j : list) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
      Problem(path, "components", "expected { \"type\": name, ... }");
      continue;
    }
    const std::string typeName = j["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
      Problem(path, "components", "unknown component type '" + typeName + "'");
      continue;
    }
    if (!type->canCreate()) {
      Problem(path, "components", "component type '" + typeName + "' cannot be created on its own");
      continue;
    }
    ComponentPlan component;
    component.type = type;
    ReadFields(j, component, path, depth);
    plan.components.push_back(std::move(component));
  }
}

// Changes components that the template already gave the object and cannot add one. Where the
// object has several of a type, the first takes the fields.
void ContentParser::ReadComponentOverrides(const nlohmann::json& map, ObjectPlan& plan, const std::string& path,
                                           int depth) {
  if (!map.is_object()) {
    Problem(path, "components", "expected { \"TypeName\": { field: value } } on a template instance");
    return;
  }
  for (const auto& item : map.items()) {
    const std::string& typeName = item.key();
    const nlohmann::json& fields = item.value();
    auto it = std::find_if(plan.components.begin(), plan.components.end(),
                           [&](const ComponentPlan& c) { return c.type->name() == typeName; });
    if (it == plan.components.end()) {
      Problem(path, typeName, "no such component to override");
      continue;
    }
    if (!fields.is_object()) {
      Problem(path, typeName, "expected { field: value }");
      continue;
    }
    ReadFields(fields, *it, path, depth);
  }
}

// Serves new components and overrides alike. Only the field's name is checked here; its value is
// stored as JSON, without a look at its type.
void ContentParser::ReadFields(const nlohmann::json& j, ComponentPlan& component, const std::string& path,
                               int depth) {
  const std::string& typeName = component.type->name();
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    const nlohmann::json& value = item.value();
    // In a component list this key names the type, which the caller has already looked up.
    if (key == "type") continue;
    if (key == "enabled") {
      if (value.is_boolean())
        component.enabled = value.get<bool>();
      else
        Problem(path, typeName + ".enabled", "expected true or false");
      continue;
    }
    const FieldInfo* info = component.type->FindField(key);
    if (!info) {
      Problem(path, typeName + "." + key, "unknown field");
      continue;
    }
    // The value keeps a record of where it was written: the file, the object's path and its depth
    // within the document. For an object at depth 2 that last number is 2 in a template and 3 in a
    // scene.
    FieldValue field{key, value, {file_, path, depth - scopeDepth_}, info};
    // A field already there is replaced whole, record included, so an overriding value carries the
    // place of the override and not that of the template's value.
    auto it = std::find_if(component.fields.begin(), component.fields.end(),
                           [&](const FieldValue& f) { return f.name == key; });
    if (it == component.fields.end())
      component.fields.push_back(std::move(field));
    else
      *it = std::move(field);
  }
}

void ContentParser::ReadChildren(const nlohmann::json& list, ObjectPlan& plan, const std::string& path, int depth) {
  if (!list.is_array()) {
    Problem(path, "children", "expected an array");
    return;
  }
  // New children go after those the plan already has. They get no default name: a plain child must
  // bring its own, while an instance can keep the one from its template.
  for (const auto& j : list) {
    if (!j.is_object())
      Problem(path, "children", "expected an object");
    else if (auto child = ParseNode(j, path, depth + 1, ""))
      plan.children.push_back(std::move(*child));
  }
}
