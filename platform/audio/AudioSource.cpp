/*
 * Plays a clip by asking the current mixer for a voice and noting the start time. Whether it still
 * plays, and how far it has come, is worked out from the real-time clock rather than asked of the
 * mixer, so both answers hold without one. A stored voice is used only while its mixer is still
 * the current one.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

TIDY_REGISTER_COMPONENT(AudioSource, t) {
  t.Property<AudioClipRef>("clip", &AudioSource::clip, &AudioSource::setClip);
  t.Property<float>("volume", &AudioSource::volume, &AudioSource::setVolume);
  t.Property<bool>("loop", &AudioSource::loop, &AudioSource::setLoop);
  t.Property<bool>("mute", &AudioSource::mute, &AudioSource::setMute);
  t.Property<bool>("playOnAwake", &AudioSource::playOnAwake, &AudioSource::setPlayOnAwake);
  t.Operation("Play", &AudioSource::Play);
  t.Operation("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::setClip(AudioClipRef clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // Without a voice the value is only stored, and the next Play hands it to Start.
  if (voice_ && mixer_ == Mixer::Current()) mixer_->SetVolume(voice_, volume_);
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  if (voice_ && mixer_ == Mixer::Current()) mixer_->SetMute(voice_, mute_);
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Cannot play " + DebugName() + ": it is disabled or hidden");
    return;
  }
  Stop();
  playing_ = true;
  // Kept apart from loop_, so that setLoop during play does not change what isPlaying and time
  // report for the voice already started.
  playingLoops_ = loop_;
  startedAt_ = Time::realtimeAsDouble();
  mixer_ = Mixer::Current();
  if (mixer_) voice_ = mixer_->Start(*clip_, volume_, loop_, mute_);
}

void AudioSource::Stop() {
  // A mixer that has been replaced since took its voices with it.
  if (voice_ && mixer_ == Mixer::Current()) mixer_->Stop(voice_);
  voice_ = Mixer::kNoVoice;
  mixer_ = nullptr;
  playing_ = false;
}

double AudioSource::SecondsSinceStart() const { return Time::realtimeAsDouble() - startedAt_; }

bool AudioSource::isPlaying() const {
  return playing_ && clip_ && (playingLoops_ || !clip_->EndedAfter(SecondsSinceStart()));
}

float AudioSource::time() const {
  if (!isPlaying()) return 0;
  const double t = SecondsSinceStart();
  // After 130 s a 64 s loop is 2 s into its round. A length of 0 is kept away from fmod, which
  // would give NaN.
  return static_cast<float>(playingLoops_ && clip_->length() > 0 ? std::fmod(t, double(clip_->length())) : t);
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }
