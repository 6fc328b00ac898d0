#include "platform/ui/UIRaycaster.h"

std::vector<UIHit> UIRaycaster::RaycastAll(Vec2) { return {}; }
