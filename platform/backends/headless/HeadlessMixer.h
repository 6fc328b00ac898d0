#pragma once
// The silent mixer of headless runs. It keeps every voice it was asked to
// start, on the frames' real clock, so tests can ask which clips were started,
// how often, whether one is playing now and for how long clips have played.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

class HeadlessMixer : public Mixer {
 public:
  struct VoiceRecord {
    AudioClip clip;
    double startedAt;        // real time
    double stoppedAt = -1;   // real time of Stop; -1 while not stopped
    float volume;
    bool loop;
    bool mute;

    bool playingAt(double now) const;
    // How long it sounded up to `now` (muted or not).
    double secondsPlayedAt(double now) const;
  };

  // Installs itself as the current mixer, and takes itself away when it goes.
  HeadlessMixer();
  ~HeadlessMixer() override;

  VoiceId Start(const AudioClip& clip, float volume, bool loop, bool mute) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMute(VoiceId voice, bool mute) override;

  // --- What tests ask ---
  int startCount(std::string_view clip) const;
  bool wasStarted(std::string_view clip) const { return startCount(clip) > 0; }
  bool isPlaying(std::string_view clip) const;
  // All voices of the clip together, the one playing up to now.
  double secondsPlayed(std::string_view clip) const;
  // The clip's most recent voice; null when it was never started.
  const VoiceRecord* latest(std::string_view clip) const;
  const std::vector<VoiceRecord>& voices() const { return voices_; }
  void Clear() { voices_.clear(); }

 private:
  VoiceRecord* Find(VoiceId voice);

  std::vector<VoiceRecord> voices_;  // VoiceId is the index plus one
};
