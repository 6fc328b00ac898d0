#include "game/menus/Rate.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Statics.h"

TIDY_REGISTER_COMPONENT(Rate, t) {}

namespace {
const StaticsRegistrar kRateStatics([] {
  Statics::Register("Rate.appStartedNumber", Rate::appStartedNumber);
  Statics::Register("Rate.alreadyRated", Rate::alreadyRated);
});
}  // namespace
