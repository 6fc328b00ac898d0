/*
 * Fills in two process-wide values when the component awakes and keeps its object across scene
 * loads. applicationID starts empty and is set in Awake, so code that needs it must run later.
 */
#include "game/state/GlobalVariables.h"

#include "platform/content/GameSettings.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"

TIDY_REGISTER_COMPONENT(GlobalVariables, t) {}

namespace {
const StaticsRegistrar kGlobalVariablesStatics([] {
  Statics::Register("GlobalVariables.applicationID", GlobalVariables::applicationID);
  Statics::Register("GlobalVariables.firstTimeMainScene", GlobalVariables::firstTimeMainScene);
});
}  // namespace

void GlobalVariables::Awake() {
  firstTimeMainScene = false;
  object().DontDestroyOnLoad();
  applicationID = GameSettings::Text("applicationIdentifier");
}
