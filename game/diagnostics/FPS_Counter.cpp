#include "game/diagnostics/FPS_Counter.h"

#include <cmath>
#include <cstdio>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

TIDY_REGISTER_COMPONENT(FPS_Counter, t) { t.Field("updateInterval", &FPS_Counter::updateInterval); }

void FPS_Counter::Start() {
  timeleft = updateInterval;
  FPS_Text = GetComponent<Text>();
}

void FPS_Counter::Update() {
  // The frame's real duration, so the counter keeps refreshing while the game is paused.
  const float frameSeconds = Time::unscaledDeltaTime();
  timeleft -= frameSeconds;
  if (frameSeconds > 0) accum += Time::timeScale() / frameSeconds;
  ++frames;
  if (timeleft > 0) return;
  // Coloured by the rate as shown: a measured 14.9999 reads "15.00" and must not be red.
  const float rate = frames > 0 ? std::round(accum / static_cast<float>(frames) * 100.0f) / 100.0f : 0.0f;
  if (Text* label = FPS_Text.get()) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f FPS", rate);
    label->setText(text);
    label->setColor(rate < 15 ? Color{1, 0, 0, 1} : rate < 25 ? Color{1, 0.92f, 0.016f, 1} : Color{0, 1, 0, 1});
  }
  timeleft = updateInterval;
  accum = 0;
  frames = 0;
}
