#include "game/menus/HomeScene.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"

TIDY_REGISTER_COMPONENT(HomeScene, t) {
  t.Field("privacyPolicy", &HomeScene::privacyPolicy);
  t.Field("_isHelp", &HomeScene::_isHelp);
}

namespace {
const StaticsRegistrar kHomeSceneStatics([] { Statics::Register("HomeScene.instance", HomeScene::instance); });
}  // namespace

void HomeScene::Awake() { instance = this; }
