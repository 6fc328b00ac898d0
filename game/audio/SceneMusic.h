#pragma once
// Puts on the music a screen wants: the menu tune on the home screen and the
// map, the gameplay tune in a room. The sound manager starts the gameplay
// tune once at launch and nothing else switches tracks, so each screen asks
// for its own. The menu tune starts at once while the gameplay tune fades out
// under it; a room lets a gameplay tune that is still fading finish first, so
// the fade cannot silence the tune it starts.
#include "platform/core/Behaviour.h"

class SceneMusic : public Behaviour {
 public:
  // The menu tune (true) or the gameplay tune (false).
  bool menu = true;

  void Start() override;

  TimedRoutine SwitchTracks();
};
