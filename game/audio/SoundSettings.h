#pragma once
// A settings panel's separate sound and music switches. They change only the
// persisted flags; the "off" marks are the images of the objects "SoundOnOff"
// and "MusicOnOff".
#include "platform/core/Behaviour.h"

class SoundSettings : public Behaviour {
 public:
  void Start() override;

  void InitialiseSoundSettings();
  void SoundOnOff();
  void MusicOnOff();

 private:
  static void Toggle(int& flag, const char* markObjectName);
};
