#pragma once
// Shows the average frame rate in the text label on its own object, refreshed
// every updateInterval seconds and coloured by speed.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

class FPS_Counter : public Behaviour {
 public:
  float updateInterval = 0.5f;

  void Start() override;
  void Update() override;

 private:
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
  Ref<Text> FPS_Text;
};
