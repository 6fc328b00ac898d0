#include "game/audio/SoundSettings.h"

#include "game/audio/SceneMusic.h"
#include "game/audio/SoundManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"

TIDY_REGISTER_COMPONENT(SoundSettings, t) {
  t.Operation("InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings);
  t.Operation("SoundOnOff", &SoundSettings::SoundOnOff);
  t.Operation("MusicOnOff", &SoundSettings::MusicOnOff);
}

namespace {
constexpr const char* kSoundMark = "SoundOnOff";
constexpr const char* kMusicMark = "MusicOnOff";

// A missing object or one without an Image is skipped, so the flag still changes and is saved.
void EnableMark(const char* objectName, bool enabled) {
  SceneObject* mark = SceneObject::Find(objectName);
  if (Image* image = mark ? mark->GetComponent<Image>() : nullptr) image->setEnabled(enabled);
}
}  // namespace

void SoundSettings::Start() { InitialiseSoundSettings(); }

void SoundSettings::InitialiseSoundSettings() {
  if (Preferences::HasKey("SoundOn")) {
    // No "MusicOn" yet means nobody has switched the music: it is on, as the
    // tune the sound manager started at launch shows (reading 0 here showed
    // the music as off while it played).
    SoundManager::musicOn = Preferences::GetInt("MusicOn", 1);
    SoundManager::soundOn = Preferences::GetInt("SoundOn");
  }
  if (SoundManager::soundOn == 0) EnableMark(kSoundMark, true);
  if (SoundManager::musicOn == 0) EnableMark(kMusicMark, true);
}

// As the screens' sound buttons: a switch that only changed the flag left the
// music sounding, and the next launch muted it after all.
void SoundSettings::SoundOnOff() {
  const bool turnOn = SoundManager::soundOn != 1;
  if (SoundManager* manager = SoundManager::Instance())
    manager->SetSound(turnOn);
  else
    SoundManager::soundOn = turnOn ? 1 : 0;
  EnableMark(kSoundMark, !turnOn);
  StoreSwitches();
}

// The music follows the switch at once: a switch that only changed the flag
// left the tune playing, and with the flag off nothing could stop it later.
void SoundSettings::MusicOnOff() {
  const bool turnOn = SoundManager::musicOn != 1;
  SoundManager* manager = SoundManager::Instance();
  if (!turnOn && manager) {
    // While the switch is still on: the stops are gated on it.
    manager->Stop_MenuMusic();
    manager->Stop_GameplayMusic();
  }
  SoundManager::musicOn = turnOn ? 1 : 0;
  if (turnOn)
    if (SceneMusic* screenMusic = SceneObject::FindObjectOfType<SceneMusic>()) screenMusic->StartRoutine("SwitchTracks");
  EnableMark(kMusicMark, !turnOn);
  StoreSwitches();
}

void SoundSettings::StoreSwitches() {
  Preferences::SetInt("SoundOn", SoundManager::soundOn);
  Preferences::SetInt("MusicOn", SoundManager::musicOn);
  Preferences::Save();
}
