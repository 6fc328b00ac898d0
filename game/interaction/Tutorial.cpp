#include "game/interaction/Tutorial.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Statics.h"

TIDY_REGISTER_COMPONENT(Tutorial, t) {}

namespace {
const StaticsRegistrar kTutorialStatics([] {
  Statics::Register("Tutorial.bTutorial", Tutorial::bTutorial);
  Statics::Register("Tutorial.TutorialPhase", Tutorial::TutorialPhase);
  Statics::Register("Tutorial.Instance", Tutorial::Instance);
});
}  // namespace
