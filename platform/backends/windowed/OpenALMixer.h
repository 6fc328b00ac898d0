#pragma once
// The mixer of the desktop and the browser: one OpenAL source per voice, one
// buffer per clip made once from the clip's samples, the first time it plays. Without an audio device
// (or samples for a clip) it stays silent and the game runs on; the sources
// keep time by themselves either way.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <AL/alc.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundSynth.h"

struct PcmSound {
  int sampleRate = 44100;
  int channels = 1;                   // 1 or 2, interleaved
  std::vector<std::int16_t> samples;
};

class OpenALMixer : public Mixer {
 public:
  // Where the samples of a clip come from; nullopt leaves the clip silent.
  using SampleSource = std::function<std::optional<PcmSound>(const AudioClip&)>;
  static constexpr int kMaxVoices = 32;

  // The clip's recipe in the content's sound manifest, synthesised (SoundSynth).
  static std::optional<PcmSound> Synthesise(const AudioClip& clip);
  // The same in two halves, for a caller that makes it a bit at a time: the
  // recipe ready to be made (nullopt when the manifest has none), and its
  // samples once made (nullopt, logged, when the recipe was refused).
  static std::optional<SoundSynth::Rendering> Recipe(const AudioClip& clip);
  static std::optional<PcmSound> Samples(const AudioClip& clip, SoundSynth::Rendering& rendering);
  // The manifest's looping clips: the music.
  static std::vector<AudioClip> Loops();

  // Opens the default device and installs itself as the current mixer.
  explicit OpenALMixer(SampleSource samples = Synthesise);
  ~OpenALMixer() override;
  OpenALMixer(const OpenALMixer&) = delete;
  OpenALMixer& operator=(const OpenALMixer&) = delete;

  bool hasDevice() const { return context_ != nullptr; }

  VoiceId Start(const AudioClip& clip, float volume, bool loop, bool mute) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMute(VoiceId voice, bool mute) override;

  // Holds every playing voice while the application is paused.
  void SetPaused(bool paused);
  // While held, a start takes its voice but makes no samples: making a piece
  // of music takes longer than a frame on a slow phone, and the browser's
  // first frame should not wait for it. Letting go makes the held voices'
  // samples and plays them, as if they had started then.
  void HoldStarts(bool hold);
  // Music made a bit at a time elsewhere: a start of a clip that is expected
  // takes its voice and waits, held, until the clip's samples are given
  // (nullopt leaves it silent).
  void Expect(const AudioClip& clip);
  void Give(const AudioClip& clip, std::optional<PcmSound> pcm);
  bool HasVoiceWaitingFor(const AudioClip& clip) const;

 private:
  struct Voice {
    VoiceId id;
    unsigned source;
    float volume;
    bool mute;
    bool loop;
    std::optional<AudioClip> held;  // started while starts were held
  };
  static std::shared_ptr<const nlohmann::json> Manifest();  // the content's sound manifest, or null
  unsigned BufferFor(const AudioClip& clip);
  unsigned MakeBuffer(const AudioClip& clip, const std::optional<PcmSound>& pcm);
  bool MustWait(const AudioClip& clip) const { return holdingStarts_ || expected_.contains(clip.name()); }
  // Plays the held voices that need wait no longer.
  void StartHeld();
  // A source for a new voice: an idle one, one whose clip has ended, or the
  // oldest voice's, a sound effect's before the music's.
  unsigned TakeSource();
  Voice* Find(VoiceId id);
  static void ApplyGain(const Voice& voice);
  void Play(unsigned source) const;

  SampleSource samples_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::map<std::string, unsigned, std::less<>> buffers_;  // 0: the clip has no samples
  std::set<std::string, std::less<>> expected_;
  std::vector<Voice> voices_;                           // oldest first
  std::vector<unsigned> idleSources_;
  VoiceId nextId_ = 1;
  bool paused_ = false;
  bool holdingStarts_ = false;
};
