#include "game/audio/SoundManager.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Device.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/prefs/Preferences.h"

TIDY_REGISTER_COMPONENT(SoundManager, t) {
  t.Field("buttonClick", &SoundManager::buttonClick);
  t.Field("menuMusic", &SoundManager::menuMusic);
  t.Field("gameplayMusic", &SoundManager::gameplayMusic);
  t.Field("toolClick", &SoundManager::toolClick);
  t.Field("taskCompleted", &SoundManager::taskCompleted);
  t.Field("error", &SoundManager::error);
  t.Field("timeCountdown", &SoundManager::timeCountdown);
  t.Field("levelCleared", &SoundManager::levelCleared);
  t.Field("levelFailed", &SoundManager::levelFailed);
  t.Field("popup", &SoundManager::popup);
  t.Operation("SetSound", &SoundManager::SetSound);
  t.Operation("Play_ButtonClick", &SoundManager::Play_ButtonClick);
  t.Operation("Play_ToolClick", &SoundManager::Play_ToolClick);
  t.Operation("Play_TaskCompleted", &SoundManager::Play_TaskCompleted);
  t.Operation("Play_Error", &SoundManager::Play_Error);
  t.Operation("Play_TimeCountdown", &SoundManager::Play_TimeCountdown);
  t.Operation("Stop_TimeCountdown", &SoundManager::Stop_TimeCountdown);
  t.Operation("Play_PopUp", &SoundManager::Play_PopUp);
  t.Operation("Play_GameplayMusic", &SoundManager::Play_GameplayMusic);
  t.Operation("Stop_GameplayMusic", &SoundManager::Stop_GameplayMusic);
  t.Operation("Play_MenuMusic", &SoundManager::Play_MenuMusic);
  t.Operation("Stop_MenuMusic", &SoundManager::Stop_MenuMusic);
  t.Operation("MuteAllSounds", &SoundManager::MuteAllSounds);
  t.Operation("UnmuteAllSounds", &SoundManager::UnmuteAllSounds);
}

namespace {
const StaticsRegistrar kSoundManagerStatics([] {
  Statics::Register("SoundManager.musicOn", SoundManager::musicOn);
  Statics::Register("SoundManager.soundOn", SoundManager::soundOn);
  Statics::Register("SoundManager.instance", SoundManager::instance);
});

constexpr const char* kSoundOnKey = "SoundOn";
constexpr const char* kMusicOnKey = "MusicOn";

bool HasClip(const AudioSource* source) { return source && source->clip(); }
}  // namespace

// Searches only while the cached reference is empty; the result is null when no manager is found.
SoundManager* SoundManager::Instance() {
  if (!instance) instance = SceneObject::FindObjectOfType<SoundManager>();
  return instance.get();
}

void SoundManager::Start() {
  // Scenes that hold a manager for when they are started on their own meet the
  // one that came along from an earlier scene: two would play the music twice.
  if (Instance() != this) {
    SceneObject::Destroy(&object());
    return;
  }
  object().DontDestroyOnLoad();
  if (Preferences::HasKey(kSoundOnKey)) {
    soundOn = Preferences::GetInt(kSoundOnKey);
    if (soundOn != 0)
      UnmuteAllSounds();
    else
      MuteAllSounds();
  } else {
    SetSound(true);
  }
  // The settings panel wakes only when a player opens it: a music switch
  // turned off on an earlier start holds from the launch on.
  if (Preferences::HasKey(kMusicOnKey)) musicOn = Preferences::GetInt(kMusicOnKey);
  Play_GameplayMusic();
  Device::SetNeverSleep(true);
}

// Stores the setting, applies the mute and then reads soundOn back from the store, so the field
// and the preference agree.
void SoundManager::SetSound(bool bEnabled) {
  Preferences::SetInt(kSoundOnKey, bEnabled ? 1 : 0);
  if (bEnabled)
    UnmuteAllSounds();
  else
    MuteAllSounds();
  soundOn = Preferences::GetInt(kSoundOnKey, 0);
}

void SoundManager::PlayEffect(AudioSource* source) {
  if (soundOn == 1 && HasClip(source)) source->Play();
}

void SoundManager::Play_ButtonClick() { PlayEffect(buttonClick.get()); }
void SoundManager::Play_TaskCompleted() { PlayEffect(taskCompleted.get()); }
void SoundManager::Play_Error() { PlayEffect(error.get()); }
void SoundManager::Play_TimeCountdown() { PlayEffect(timeCountdown.get()); }

// A click still sounding is left to finish, so quick repeated calls give one sound.
void SoundManager::Play_ToolClick() {
  if (AudioSource* source = toolClick.get(); source && !source->isPlaying()) PlayEffect(source);
}

void SoundManager::Stop_TimeCountdown() {
  if (AudioSource* source = timeCountdown.get()) source->Stop();
}

// The switch is checked now, not after the delay: turning sound off meanwhile does not cancel the
// routine.
void SoundManager::Play_PopUp(float time) {
  if (soundOn == 1 && HasClip(popup.get())) StartRoutine("PlayClip", PlayClip(popup, time));
}

// A tune already playing is left alone, so Start and a room's own request can both call this.
void SoundManager::Play_GameplayMusic() {
  AudioSource* source = gameplayMusic.get();
  if (HasClip(source) && musicOn == 1 && !source->isPlaying()) source->Play();
}

// One fade at a time: a second one would remember the half-faded volume of
// the first and give the tune that back for good (the splash screen's fade
// was still under way when the home screen asked again, and the gameplay
// tune then played at 0.19 instead of 0.5 for the whole session). The fade
// under way ends the tune and gives back the volume the content set.
void SoundManager::Stop_GameplayMusic() {
  if (HasClip(gameplayMusic.get()) && musicOn == 1 && !IsRoutineRunning("FadeOut"))
    StartRoutine("FadeOut", FadeOut(gameplayMusic, kGameplayMusicFadeStep));
}

void SoundManager::Play_MenuMusic() {
  if (AudioSource* source = menuMusic.get(); HasClip(source) && musicOn == 1) source->Play();
}

void SoundManager::Stop_MenuMusic() {
  if (AudioSource* source = menuMusic.get(); HasClip(source) && musicOn == 1) source->Stop();
}

void SoundManager::MuteAllSounds() { SetMuteOfChildren(true); }
void SoundManager::UnmuteAllSounds() { SetMuteOfChildren(false); }

// Reaches direct children only, one source each; deeper objects and the manager's own object are
// not touched.
void SoundManager::SetMuteOfChildren(bool mute) {
  for (const auto& child : object().children())
    if (auto* source = child->GetComponent<AudioSource>()) source->setMute(mute);
}

TimedRoutine SoundManager::PlayClip(Ref<AudioSource> Clip, float time) {
  co_await WaitForSeconds(time);
  if (AudioSource* source = Clip.get()) source->Play();
}

// Here time is the volume taken off per frame, not seconds. From 0.5 with a step of 0.2 the volume
// goes to about 0.3, 0.1 and then 0, and the following frame stops the source.
TimedRoutine SoundManager::FadeOut(Ref<AudioSource> sound, float time) {
  AudioSource* source = sound.get();
  if (!source) co_return;
  const float startVolume = source->volume();
  while (true) {
    // The source may be destroyed during the wait, so it is looked up again on every pass.
    source = sound.get();
    if (!source) co_return;
    const float volume = source->volume();
    if (volume == 0) {
      source->Stop();
      // Puts the volume back so the next Play is not silent.
      source->setVolume(startVolume);
      co_return;
    }
    // Clamping to exactly 0 is what lets the equality test above end the loop.
    source->setVolume(volume <= time ? 0.0f : volume - time);
    co_await WaitForNextFrame{};
  }
}
