#include "game/audio/SceneMusic.h"

#include "game/audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"

TIDY_REGISTER_COMPONENT(SceneMusic, t) {
  t.Field("menu", &SceneMusic::menu);
  t.Routine("SwitchTracks", &SceneMusic::SwitchTracks);
}

void SceneMusic::Start() { StartRoutine("SwitchTracks"); }

TimedRoutine SceneMusic::SwitchTracks() {
  // The first scene starts the manager, and with it the launch tune, in the
  // same frame: switch once it has.
  co_await WaitForNextFrame{};
  SoundManager* manager = SoundManager::Instance();
  if (!manager) co_return;
  if (menu) {
    if (AudioSource* gameplay = manager->gameplayMusic.get(); gameplay && gameplay->isPlaying())
      manager->Stop_GameplayMusic();
    // The menu tune starts with the screen, under the gameplay tune's fade:
    // waiting for the fade (about 1.7 s) left the home screen silent.
    // Going from the home screen to the map keeps the tune going.
    if (AudioSource* tune = manager->menuMusic.get(); tune && !tune->isPlaying()) manager->Play_MenuMusic();
    co_return;
  }
  manager->Stop_MenuMusic();
  // A gameplay tune still fading (a room left for a moment) is let finish
  // first, or the fade would silence the tune this room starts.
  while (manager->IsRoutineRunning("FadeOut")) {
    co_await WaitForNextFrame{};
    if (!(manager = SoundManager::Instance())) co_return;
  }
  manager->Play_GameplayMusic();
}
