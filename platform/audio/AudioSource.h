#pragma once
// Plays one clip at a time through the installed mixer. Audio keeps real
// time, like a device does: the time scale does not slow it, and a clip that
// does not loop has stopped playing once its length has passed.
//
// Disabling the source or hiding its object stops it, and it cannot be played
// while disabled or hidden; enabling or showing it plays the clip from the
// start when playOnAwake is set (off unless content sets it, so a forgotten
// flag is silence rather than a burst of effects at start). A change of loop
// applies from the next Play.
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const AudioClipRef& clip() const { return clip_; }
  // A new clip stops the one playing.
  void setClip(AudioClipRef clip);
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }

  // From the start, restarting the clip if it is playing; nothing without a clip.
  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds into the clip (into the current round when looping); 0 when stopped.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  double SecondsSinceStart() const;

  AudioClipRef clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;

  bool playing_ = false;  // Play was called and Stop was not since
  bool playingLoops_ = false;
  double startedAt_ = 0;  // real time
  Mixer* mixer_ = nullptr;  // the mixer that has our voice
  Mixer::VoiceId voice_ = Mixer::kNoVoice;
};
