/*
 * Instantiates a template by handing its one stored plan to an object builder; the plan is only
 * read, so it serves again.
 */
#include "platform/content/Template.h"

#include "platform/content/ObjectBuilder.h"
#include "platform/content/ResourceStore.h"

SceneObject* Template::Instantiate(SceneObject* parent) const {
  std::vector<ContentProblem> problems;
  SceneObject* made = Instantiate(parent, problems);
  ContentProblem::LogAll(problems);
  return made;
}

SceneObject* Template::Instantiate(SceneObject* parent, std::vector<ContentProblem>& problems) const {
  // Nested resources resolve through the current store, so one must exist at this point.
  ObjectBuilder builder(ResourceStore::Current());
  std::vector<SceneObject*> made = builder.Build({&plan_, 1}, parent, problems);
  return made.empty() ? nullptr : made.front();
}
