#pragma once
// What an audio backend implements: voices that play a clip from its start,
// at a volume, looping or not, muted or not. A voice of a clip that does not
// loop ends by itself; stopping a voice that has ended is harmless. Without a
// mixer installed the game runs silent and its sources still keep time.
#include <cstdint>

class AudioClip;

class Mixer {
 public:
  using VoiceId = std::uint32_t;
  static constexpr VoiceId kNoVoice = 0;

  virtual ~Mixer() = default;
  virtual VoiceId Start(const AudioClip& clip, float volume, bool loop, bool mute) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetMute(VoiceId voice, bool mute) = 0;

  static Mixer* Current() { return current_; }
  // The backend installs its mixer at boot and takes it away before it goes.
  static void SetCurrent(Mixer* mixer) { current_ = mixer; }

 private:
  static inline Mixer* current_ = nullptr;
};
