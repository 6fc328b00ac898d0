#include "game/room/GameTimer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

TIDY_REGISTER_COMPONENT(GameTimer, t) { t.Field("txtTimeLeft", &GameTimer::txtTimeLeft); }
