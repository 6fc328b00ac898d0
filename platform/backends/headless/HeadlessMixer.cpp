/*
 * Plays no sound but records each started voice, so playback can be worked out from times alone.
 * Start appends a record and nothing removes one, so a VoiceId stays valid: it is the record's
 * index plus one. Whether and how long a voice played is computed when asked.
 */
#include "platform/backends/headless/HeadlessMixer.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

namespace {
double Now() { return Time::realtimeAsDouble(); }
}  // namespace

// A negative stoppedAt means the voice was not stopped; a looping one then plays on without end.
bool HeadlessMixer::VoiceRecord::playingAt(double now) const {
  return stoppedAt < 0 && (loop || !clip.EndedAfter(now - startedAt));
}

// A 2 second clip started at 10 and asked about at 15 gives 2, or 5 when it loops.
double HeadlessMixer::VoiceRecord::secondsPlayedAt(double now) const {
  const double played = (stoppedAt < 0 ? now : stoppedAt) - startedAt;
  return loop ? played : std::min(played, double(clip.length()));
}

HeadlessMixer::HeadlessMixer() { Mixer::SetCurrent(this); }

// Another mixer may have become the current one since, and it is left in place.
HeadlessMixer::~HeadlessMixer() {
  if (Mixer::Current() == this) Mixer::SetCurrent(nullptr);
}

Mixer::VoiceId HeadlessMixer::Start(const AudioClip& clip, float volume, bool loop, bool mute) {
  voices_.push_back({clip, Now(), -1, volume, loop, mute});
  return static_cast<VoiceId>(voices_.size());
}

// Voice 1 is the first record. For 0 or a number not yet given out the result is null, and the
// callers then do nothing.
HeadlessMixer::VoiceRecord* HeadlessMixer::Find(VoiceId voice) {
  return voice >= 1 && voice <= voices_.size() ? &voices_[voice - 1] : nullptr;
}

void HeadlessMixer::Stop(VoiceId voice) {
  VoiceRecord* v = Find(voice);
  if (!v || !v->playingAt(Now())) return;  // a voice that ended keeps its natural end
  v->stoppedAt = Now();
}

void HeadlessMixer::SetVolume(VoiceId voice, float volume) {
  if (VoiceRecord* v = Find(voice)) v->volume = volume;
}

void HeadlessMixer::SetMute(VoiceId voice, bool mute) {
  if (VoiceRecord* v = Find(voice)) v->mute = mute;
}

int HeadlessMixer::startCount(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [&](const auto& v) { return v.clip.name() == clip; }));
}

bool HeadlessMixer::isPlaying(std::string_view clip) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const auto& v) { return v.clip.name() == clip && v.playingAt(Now()); });
}

double HeadlessMixer::secondsPlayed(std::string_view clip) const {
  float total = 0;
  for (const auto& v : voices_)
    if (v.clip.name() == clip) total += v.secondsPlayedAt(Now());
  return total;
}

// Searched from the back, where the newest voice is; null when the clip was never started.
const HeadlessMixer::VoiceRecord* HeadlessMixer::latest(std::string_view clip) const {
  for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
    if (it->clip.name() == clip) return &*it;
  return nullptr;
}
