/*
 * Plays the tune chosen by cleared each time the component is enabled, and stays silent without a
 * manager, a source or a clip.
 */
#include "game/audio/PopUpJingle.h"

#include "game/audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"

TIDY_REGISTER_COMPONENT(PopUpJingle, t) { t.Field("cleared", &PopUpJingle::cleared); }

void PopUpJingle::OnEnable() {
  SoundManager* manager = SoundManager::Instance();
  if (!manager || SoundManager::soundOn != 1) return;
  AudioSource* tune = (cleared ? manager->levelCleared : manager->levelFailed).get();
  if (tune && tune->clip()) tune->Play();
}
