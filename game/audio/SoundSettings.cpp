/*
 * Loads the stored switches into SoundManager's static flags on start and shows the mark of each
 * flag that is 0. A press flips one flag in place and sets its mark to match. Both flags are then
 * saved, whichever one changed.
 */
#include "game/audio/SoundSettings.h"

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
  // Toggle writes both keys together, so this one key answers for the pair; without it the flags
  // keep their current values.
  if (Preferences::HasKey("SoundOn")) {
    SoundManager::musicOn = Preferences::GetInt("MusicOn", 0);
    SoundManager::soundOn = Preferences::GetInt("SoundOn");
  }
  if (SoundManager::soundOn == 0) EnableMark(kSoundMark, true);
  if (SoundManager::musicOn == 0) EnableMark(kMusicMark, true);
}

void SoundSettings::SoundOnOff() { Toggle(SoundManager::soundOn, kSoundMark); }
void SoundSettings::MusicOnOff() { Toggle(SoundManager::musicOn, kMusicMark); }

// flag refers to the SoundManager static itself, so the saves at the end already see the new
// value.
void SoundSettings::Toggle(int& flag, const char* markObjectName) {
  if (flag == 1) {
    flag = 0;
    EnableMark(markObjectName, true);
  } else {
    flag = 1;
    EnableMark(markObjectName, false);
  }
  Preferences::SetInt("SoundOn", SoundManager::soundOn);
  Preferences::SetInt("MusicOn", SoundManager::musicOn);
  Preferences::Save();
}
