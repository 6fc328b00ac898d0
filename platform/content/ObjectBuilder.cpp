/*
 * Works in two passes: Create makes the objects depth first and records them in made_, components_
 * and tops_, then Bind writes the field values from those records. Each field's bind gets this
 * builder as its context and can come back through ResolveObject, which starts from the object and
 * scope Bind has just set. The component records point into the caller's plans, so the plans must
 * stay in place until Build returns.
 */
#include "platform/content/ObjectBuilder.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

std::vector<SceneObject*> ObjectBuilder::Build(std::span<const ObjectPlan> plans, SceneObject* parent,
                                               std::vector<ContentProblem>& problems) {
  Engine::ConstructionScope scope(Engine::Current());
  made_.clear();
  components_.clear();
  tops_.clear();
  for (const ObjectPlan& plan : plans) Create(plan, parent, -1);

  // The caller's list may already hold problems, so only its growth counts as a refusal.
  const std::size_t before = problems.size();
  Bind(problems);
  if (problems.size() > before) {
    for (SceneObject* top : tops_) SceneObject::Destroy(top);
    return {};
  }
  // tops_ runs in step with plans, because Create adds one top object per plan, in order.
  for (std::size_t i = 0; i < tops_.size(); ++i) tops_[i]->SetActive(plans[i].active);
  return tops_;
}

void ObjectBuilder::Create(const ObjectPlan& plan, SceneObject* parent, int parentIndex) {
  SceneObject* o = SceneObject::Create(plan.name, parent);
  // Top objects stay inactive until every field is bound, so that a refused
  // tree can go without any of its components having woken.
  o->SetActive(parentIndex >= 0 && plan.active);
  o->setTag(plan.tag);
  o->setLayer(plan.layer);
  o->setLocalPosition(plan.position);
  o->setLocalRotation(plan.rotation);
  o->setLocalScale(plan.scale);
  const int index = static_cast<int>(made_.size());
  made_.push_back({o, parentIndex});
  if (parentIndex < 0) tops_.push_back(o);
  for (const ComponentPlan& cp : plan.components) {
    Component* c = o->AddComponent(*cp.type);
    if (!c) continue;  // the parser only lets creatable types through
    if (!cp.enabled) c->setEnabled(false);
    components_.push_back({c, &cp, index});
  }
  for (const ObjectPlan& child : plan.children) Create(child, o, index);
}

void ObjectBuilder::Bind(std::vector<ContentProblem>& problems) {
  for (const MadeComponent& mc : components_) {
    const ComponentType& type = *mc.plan->type;
    for (const FieldValue& field : mc.plan->fields) {
      bindingObject_ = mc.object;
      bindingScopeUp_ = field.origin.scopeUp;
      if (FieldError error = field.info->bind(*mc.component, field.value, *this))
        problems.push_back({field.origin.file, field.origin.objectPath, type.name() + "." + field.name, *error});
    }
  }
  bindingObject_ = -1;
}

SceneObject* ObjectBuilder::ResolveObject(const std::string& path) {
  if (path.empty()) return nullptr;
  int scope = bindingObject_;
  // Each step moves to the parent's index. For a value on a direct child of a top object, scopeUp
  // 1 ends at that top object, while 2 ends at -1 and the path is looked up among the tops.
  for (int i = 0; i < bindingScopeUp_ && scope >= 0; ++i) scope = made_[static_cast<std::size_t>(scope)].parent;
  if (scope >= 0) {
    SceneObject* root = made_[static_cast<std::size_t>(scope)].object;
    return path == "." ? root : root->FindChild(path);
  }
  // Past the top: the first part names one of the top objects.
  const std::size_t slash = path.find('/');
  // "Canvas/Title" gives "Canvas" here, and "Title" is then sought below it. Without a slash this
  // is the whole path. The first top object of that name decides, even when FindChild finds
  // nothing under it.
  const std::string first = path.substr(0, slash);
  for (SceneObject* top : tops_)
    if (top->name() == first) return slash == std::string::npos ? top : top->FindChild(path.substr(slash + 1));
  return nullptr;
}
