#include "game/menus/MapScene.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Statics.h"

TIDY_REGISTER_COMPONENT(MapScene, t) {
  t.Field("temp", &MapScene::temp);
  t.Field("_isBack", &MapScene::_isBack);
}

namespace {
const StaticsRegistrar kMapSceneStatics([] { Statics::Register("MapScene.instance", MapScene::instance); });
}  // namespace

void MapScene::Awake() { instance = this; }
