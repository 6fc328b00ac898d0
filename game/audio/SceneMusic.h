#pragma once
// Puts on the music a screen wants: the menu tune on the home screen and the
// map, the gameplay tune in a room. The sound manager starts the gameplay
// tune once at launch and nothing else switches tracks, so each screen asks
// for its own. A tune that is still fading out is let finish first, so two
// tunes never sound together and a fade cannot silence the tune just started.
#include "platform/core/Behaviour.h"

class SceneMusic : public Behaviour {
 public:
  // The menu tune (true) or the gameplay tune (false).
  bool menu = true;

  void Start() override;

  TimedRoutine SwitchTracks();
};
