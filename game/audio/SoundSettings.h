#pragma once
// A settings panel's separate sound and music switches, persisted to the same
// keys as the sound buttons. The "off" marks are the images of the objects
// "SoundOnOff" and "MusicOnOff". Each switch takes effect at once: the sound
// switch mutes or unmutes every source as the screens' sound buttons do, and
// the music switch stops the music or puts on the screen's tune.
#include "platform/core/Behaviour.h"

class SoundSettings : public Behaviour {
 public:
  void Start() override;

  void InitialiseSoundSettings();
  void SoundOnOff();
  void MusicOnOff();

 private:
  static void StoreSwitches();
};
