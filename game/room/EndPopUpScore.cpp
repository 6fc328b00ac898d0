/*
 * Fills one line of an end popup each time the popup is enabled, choosing between the clock and
 * the task count; a negative clock is clamped to zero, so it can never print a minus sign.
 */
#include "game/room/EndPopUpScore.h"

#include <algorithm>

#include "game/room/GameTimer.h"
#include "game/state/GameData.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

TIDY_REGISTER_COMPONENT(EndPopUpScore, t) {
  t.Field("label", &EndPopUpScore::label);
  t.Field("timeLeft", &EndPopUpScore::timeLeft);
}

std::string EndPopUpScore::TimeLeftText() {
  return GameTimer::TimeText(std::max(0, GameData::TimeLeft)) + " left on the clock";
}

std::string EndPopUpScore::TasksDoneText() {
  return std::to_string(GameData::CompletedTasks) + " of " + std::to_string(GameData::TotalTasks) + " tasks done";
}

void EndPopUpScore::OnEnable() {
  if (label) label->setText(timeLeft ? TimeLeftText() : TasksDoneText());
}
