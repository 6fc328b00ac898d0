#pragma once
// Plays the game's music and effects. Two persisted switches decide what is
// heard: the sound switch gates every effect and mutes or unmutes all of the
// manager's sources (music included); the music switch gates starting and
// stopping the music tracks. The sources sit on child objects.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AudioSource;

class SoundManager : public Behaviour {
 public:
  static inline int musicOn = 1;
  static inline int soundOn = 1;
  static inline Ref<SoundManager> instance;

  static constexpr float kGameplayMusicFadeStep = 0.005f;

  Ref<AudioSource> buttonClick;
  Ref<AudioSource> menuMusic;
  Ref<AudioSource> gameplayMusic;
  Ref<AudioSource> toolClick;
  Ref<AudioSource> taskCompleted;
  Ref<AudioSource> error;
  Ref<AudioSource> timeCountdown;
  Ref<AudioSource> levelCleared;
  Ref<AudioSource> levelFailed;
  Ref<AudioSource> popup;

  // The live manager, searched for in the running scene when none is bound;
  // null when there is none (callers then skip the sound).
  static SoundManager* Instance();

  void Start() override;

  void SetSound(bool bEnabled);

  void Play_ButtonClick();
  void Play_ToolClick();
  void Play_TaskCompleted();
  void Play_Error();
  void Play_TimeCountdown();
  void Stop_TimeCountdown();
  void Play_PopUp(float time);

  void Play_GameplayMusic();
  void Stop_GameplayMusic();
  void Play_MenuMusic();
  void Stop_MenuMusic();

  void MuteAllSounds();
  void UnmuteAllSounds();

  TimedRoutine PlayClip(Ref<AudioSource> Clip, float time);
  TimedRoutine FadeOut(Ref<AudioSource> sound, float time);

 private:
  void PlayEffect(AudioSource* source);
  void SetMuteOfChildren(bool mute);
};
