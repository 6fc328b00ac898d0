#include "game/interaction/Tutorial.h"

#include "platform/anim/AnimationController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/ui/Button.h"

TIDY_REGISTER_COMPONENT(Tutorial, t) {
  t.Field("animPointer", &Tutorial::animPointer);
  t.Field("btnHints", &Tutorial::btnHints);
  t.Field("F1Start", &Tutorial::F1Start);
  t.Field("F1End", &Tutorial::F1End);
  t.Field("F2Start", &Tutorial::F2Start);
  t.Field("F3Start", &Tutorial::F3Start);
  t.Field("F3End", &Tutorial::F3End);
  t.Field("F4Start", &Tutorial::F4Start);
  t.Operation("DestroyTut", &Tutorial::DestroyTut);
}

namespace {
const StaticsRegistrar kTutorialStatics([] {
  Statics::Register("Tutorial.bTutorial", Tutorial::bTutorial);
  Statics::Register("Tutorial.TutorialPhase", Tutorial::TutorialPhase);
  Statics::Register("Tutorial.Instance", Tutorial::Instance);
});
}  // namespace

void Tutorial::DestroyTut() {
  if (animPointer && animPointer->object().parent()) SceneObject::Destroy(animPointer->object().parent());
  StopAllRoutines();
  setEnabled(false);
}
