/*
 * Plays clips as voices, each holding one OpenAL source out of a fixed pool, with sample buffers
 * shared by clip name. Start finds or makes the buffer and plays at once, or, when the clip has to
 * wait, stores it in the voice's held field. StartHeld finishes such voices later, called when
 * HoldStarts lets go or Give delivers samples. Sources move between idleSources_ and voices_;
 * voices that ran to their end are collected when TakeSource next needs a source. The static
 * functions turn the content's sound manifest into recipes, samples and the list of music loops.
 */
#include "platform/backends/windowed/OpenALMixer.h"

#include <AL/al.h>

#include <algorithm>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Log.h"

std::optional<PcmSound> OpenALMixer::Synthesise(const AudioClip& clip) {
  std::optional<SoundSynth::Rendering> rendering = Recipe(clip);
  return rendering ? Samples(clip, *rendering) : std::nullopt;
}

std::shared_ptr<const nlohmann::json> OpenALMixer::Manifest() {
  if (!ResourceStore::HasCurrent()) return nullptr;
  // Documents are loaded by path without their extension.
  static const std::string kManifestPath = std::filesystem::path(AudioClip::kManifest).replace_extension().generic_string();
  std::shared_ptr<const nlohmann::json> manifest = ResourceStore::Current().LoadJson(kManifestPath);
  return manifest && manifest->is_object() ? manifest : nullptr;
}

// A clip is looked up by its name as a top-level key of the manifest; the recipe itself is not
// judged until Samples finishes the rendering.
std::optional<SoundSynth::Rendering> OpenALMixer::Recipe(const AudioClip& clip) {
  const std::shared_ptr<const nlohmann::json> manifest = Manifest();
  if (!manifest || !manifest->contains(clip.name())) return std::nullopt;
  return SoundSynth::Rendering((*manifest)[clip.name()]);
}

std::vector<AudioClip> OpenALMixer::Loops() {
  std::vector<AudioClip> clips;
  const std::shared_ptr<const nlohmann::json> manifest = Manifest();
  if (!manifest) return clips;
  // Checked key by key: without exceptions, reading a value of the wrong type ends the web page.
  for (const auto& [name, recipe] : manifest->items()) {
    if (!recipe.is_object() || !recipe.contains("loop") || !recipe.contains("length")) continue;
    const nlohmann::json& loop = recipe["loop"];
    const nlohmann::json& length = recipe["length"];
    if (loop.is_boolean() && loop.get<bool>() && length.is_number()) clips.emplace_back(name, length.get<float>());
  }
  return clips;
}

std::optional<PcmSound> OpenALMixer::Samples(const AudioClip& clip, SoundSynth::Rendering& rendering) {
  SoundSynth::Result synthesised = rendering.Finish();
  if (!synthesised.error.empty()) {
    Log::Error("The sound '" + clip.name() + "' could not be made: " + synthesised.error);
    return std::nullopt;
  }
  return PcmSound{SoundSynth::kSampleRate, 1, SoundSynth::ToPcm16(synthesised.samples)};
}

OpenALMixer::OpenALMixer(SampleSource samples) : samples_(std::move(samples)) {
  device_ = alcOpenDevice(nullptr);
  if (device_) context_ = alcCreateContext(device_, nullptr);
  if (context_ && alcMakeContextCurrent(context_)) {
    idleSources_.resize(kMaxVoices);
    alGenSources(kMaxVoices, idleSources_.data());
    // The context stays open with an empty pool, so TakeSource gives 0 and Start answers kNoVoice.
    if (alGetError() != AL_NO_ERROR) idleSources_.clear();
  } else {
    Log::Warning("No audio device could be opened; the game plays silent");
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
    // A null context_ is what the other methods test for silence, so a half-opened device must not
    // leave one behind.
    context_ = nullptr;
    device_ = nullptr;
  }
  Mixer::SetCurrent(this);
}

OpenALMixer::~OpenALMixer() {
  // Another mixer may have been installed since; that one must stay current.
  if (Mixer::Current() == this) Mixer::SetCurrent(nullptr);
  if (!context_) return;
  // Gathering the voices' sources into the idle list lets one call delete the whole pool. Sources
  // go before buffers, because OpenAL refuses to delete a buffer that is still attached to a
  // source.
  for (const Voice& v : voices_) {
    alSourceStop(v.source);
    idleSources_.push_back(v.source);
  }
  alDeleteSources(static_cast<ALsizei>(idleSources_.size()), idleSources_.data());
  for (const auto& [name, buffer] : buffers_)
    if (buffer) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

unsigned OpenALMixer::BufferFor(const AudioClip& clip) {
  // A stored 0 is returned as well, so a clip without samples is synthesised and warned about
  // once, not at each start.
  if (auto it = buffers_.find(clip.name()); it != buffers_.end()) return it->second;
  return MakeBuffer(clip, samples_ ? samples_(clip) : std::nullopt);
}

// Returns 0 for missing, empty or malformed samples and when OpenAL refuses the data, and records
// that 0 under the clip's name like a real buffer.
unsigned OpenALMixer::MakeBuffer(const AudioClip& clip, const std::optional<PcmSound>& pcm) {
  ALuint buffer = 0;
  if (pcm && !pcm->samples.empty() && (pcm->channels == 1 || pcm->channels == 2) && pcm->sampleRate > 0) {
    alGenBuffers(1, &buffer);
    alBufferData(buffer, pcm->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm->samples.data(),
                 static_cast<ALsizei>(pcm->samples.size() * sizeof(std::int16_t)), pcm->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      buffer = 0;
    }
  }
  if (!buffer) Log::Warning("The sound '" + clip.name() + "' has no samples; it plays silent");
  buffers_.emplace(clip.name(), buffer);
  return buffer;
}

unsigned OpenALMixer::TakeSource() {
  // Ended voices are collected first, so that a playing one is cut off only when the pool is
  // really used up. A paused source reports AL_PAUSED, not AL_STOPPED, and keeps its voice.
  for (auto it = voices_.begin(); it != voices_.end();) {
    ALint state = 0;
    alGetSourcei(it->source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
      idleSources_.push_back(it->source);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  if (idleSources_.empty() && !voices_.empty()) {
    // Since voices_ runs oldest first, the first match is the oldest effect: with a loop, effect A
    // and effect B playing, A is stopped. Its id then finds nothing, so later calls with it do
    // nothing.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (oldest == voices_.end()) oldest = voices_.begin();
    alSourceStop(oldest->source);
    idleSources_.push_back(oldest->source);
    voices_.erase(oldest);
  }
  if (idleSources_.empty()) return 0;
  const unsigned source = idleSources_.back();
  idleSources_.pop_back();
  return source;
}

Mixer::VoiceId OpenALMixer::Start(const AudioClip& clip, float volume, bool loop, bool mute) {
  if (!context_) return kNoVoice;
  const bool wait = MustWait(clip);
  // The buffer is settled before a source is taken, so a clip known to be silent does not cut off
  // another voice. A waiting clip takes its source now and its buffer in StartHeld.
  const ALuint buffer = wait ? 0 : BufferFor(clip);
  if (!wait && !buffer) return kNoVoice;
  const ALuint source = TakeSource();
  if (!source) return kNoVoice;
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  Voice voice{nextId_++, source, volume, mute, loop, std::nullopt};
  // When the counter comes round to kNoVoice it restarts at 1, so that a playing voice never gets
  // the id that means failure.
  if (nextId_ == kNoVoice) nextId_ = 1;
  // Set before playing, or the first samples could sound at the gain of the source's previous
  // voice.
  ApplyGain(voice);
  if (wait) {
    voice.held = clip;
  } else {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Play(source);
  }
  voices_.push_back(voice);
  return voice.id;
}

void OpenALMixer::Play(unsigned source) const {
  alSourcePlay(source);
  // A voice started during a pause waits for the resume with the others.
  if (paused_) alSourcePause(source);
}

void OpenALMixer::HoldStarts(bool hold) {
  if (hold == holdingStarts_) return;
  holdingStarts_ = hold;
  if (!hold) StartHeld();
}

void OpenALMixer::StartHeld() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    // Both reasons to wait must be gone: letting go of the hold leaves voices of clips still
    // expected, and samples given during the hold are stored but not yet played.
    if (!it->held || MustWait(*it->held)) {
      ++it;
      continue;
    }
    const ALuint buffer = BufferFor(*it->held);
    it->held.reset();
    // A clip that turned out silent gives its source back and its voice ends here.
    if (!buffer) {
      idleSources_.push_back(it->source);
      it = voices_.erase(it);
      continue;
    }
    alSourcei(it->source, AL_BUFFER, static_cast<ALint>(buffer));
    Play(it->source);
    ++it;
  }
}

void OpenALMixer::Expect(const AudioClip& clip) {
  // A clip that already has a buffer, even 0, is not expected again. MustWait keeps BufferFor away
  // from expected names, so Give is the one to make their buffer.
  if (!buffers_.contains(clip.name())) expected_.insert(clip.name());
}

bool OpenALMixer::HasVoiceWaitingFor(const AudioClip& clip) const {
  return std::any_of(voices_.begin(), voices_.end(), [&clip](const Voice& v) { return v.held && v.held->name() == clip.name(); });
}

void OpenALMixer::Give(const AudioClip& clip, std::optional<PcmSound> pcm) {
  // Samples for a clip that is not expected are dropped, which includes a second Give for the same
  // clip.
  if (!expected_.erase(clip.name())) return;
  if (context_) MakeBuffer(clip, pcm);
  StartHeld();
}

// The pointer goes into voices_ and is good only until a voice is added or removed.
OpenALMixer::Voice* OpenALMixer::Find(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

void OpenALMixer::ApplyGain(const Voice& voice) {
  // Only the gain sent to OpenAL is limited; the voice keeps its own volume, so 1.4 plays at 1,
  // and unmuting brings the earlier volume back.
  alSourcef(voice.source, AL_GAIN, voice.mute ? 0.0f : std::clamp(voice.volume, 0.0f, 1.0f));
}

void OpenALMixer::Stop(VoiceId id) {
  Voice* voice = Find(id);
  if (!voice) return;
  alSourceStop(voice->source);
  // Detaches the buffer, so the idle source no longer refers to the clip.
  alSourcei(voice->source, AL_BUFFER, 0);
  idleSources_.push_back(voice->source);
  voices_.erase(voices_.begin() + (voice - voices_.data()));
}

void OpenALMixer::SetVolume(VoiceId id, float volume) {
  if (Voice* voice = Find(id)) {
    voice->volume = volume;
    ApplyGain(*voice);
  }
}

void OpenALMixer::SetMute(VoiceId id, bool mute) {
  if (Voice* voice = Find(id)) {
    voice->mute = mute;
    ApplyGain(*voice);
  }
}

void OpenALMixer::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Goes by the real state of each source, so ended voices are not started again by a resume.
  for (const Voice& v : voices_) {
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(v.source);
    if (!paused && state == AL_PAUSED) alSourcePlay(v.source);
  }
}
