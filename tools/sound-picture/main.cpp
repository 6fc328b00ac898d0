// Draws a spectrogram of one clip of a sound manifest as a PNG: time to the
// right, 0 Hz at the bottom to 22,050 Hz at the top whatever the clip's rate
// (so a clip made at a lower rate shows its empty top), loudness as colour
// from black (90 dB down) through purple and orange to pale yellow. Dotted
// lines mark every 5 kHz and every 10 s. --seconds shows only the start.
//
//   tidy-sound-picture --sounds content/sounds.json --clip Music/Menu --out menu.png
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/audio/SoundSynth.h"
#include "tools/sound-picture/FrequencyPower.h"

namespace {
constexpr double kTopHz = 22050;
constexpr std::size_t kWindow = 2048;
constexpr double kFloorDb = -90;

struct Rgb {
  unsigned char r, g, b;
};

// Steps of 6 dB: a few colours that read as levels and compress well.
Rgb Colour(double db) {
  static constexpr std::array<Rgb, 6> kStops = {
      Rgb{0, 0, 0}, Rgb{40, 10, 90}, Rgb{120, 20, 130}, Rgb{210, 60, 80}, Rgb{250, 150, 40}, Rgb{255, 250, 190}};
  const double level = std::clamp((db - kFloorDb) / -kFloorDb, 0.0, 1.0);
  const double at = std::floor(level * 15) / 15 * (kStops.size() - 1);
  const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(at), kStops.size() - 2);
  const double f = at - i;
  auto mixed = [&](unsigned char a, unsigned char b) { return static_cast<unsigned char>(a + (b - a) * f); };
  return {mixed(kStops[i].r, kStops[i + 1].r), mixed(kStops[i].g, kStops[i + 1].g), mixed(kStops[i].b, kStops[i + 1].b)};
}

int Usage() {
  std::fprintf(stderr,
               "usage: tidy-sound-picture --sounds FILE --clip NAME --out FILE.png [--width PX] [--height PX] [--seconds S]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::string soundsPath, clip, out;
  int width = 960, height = 320;
  double shownSeconds = 0;  // all of it
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--sounds") soundsPath = value;
    else if (key == "--clip") clip = value;
    else if (key == "--out") out = value;
    else if (key == "--width") width = std::stoi(value);
    else if (key == "--height") height = std::stoi(value);
    else if (key == "--seconds") shownSeconds = std::stod(value);
    else return Usage();
  }
  if (soundsPath.empty() || clip.empty() || out.empty() || width < 16 || height < 16) return Usage();

  std::ifstream file(soundsPath);
  const nlohmann::json sounds = nlohmann::json::parse(file, nullptr, false);
  if (!sounds.is_object() || !sounds.contains(clip)) {
    std::fprintf(stderr, "%s: no clip '%s'\n", soundsPath.c_str(), clip.c_str());
    return 1;
  }
  const auto started = std::chrono::steady_clock::now();
  const SoundSynth::Result result = SoundSynth::Render(sounds[clip]);
  const double renderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!result.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", clip.c_str(), result.error.c_str());
    return 1;
  }
  std::vector<float> samples = result.samples;
  const double rate = SoundSynth::kSampleRate;
  std::printf("%s: %.1f s at %d Hz, made in %.3f s\n", clip.c_str(), samples.size() / rate, SoundSynth::kSampleRate,
              renderSeconds);
  if (shownSeconds > 0) samples.resize(std::min(samples.size(), static_cast<std::size_t>(shownSeconds * rate)));
  const double seconds = samples.size() / rate;
  if (samples.size() < kWindow) {
    std::fprintf(stderr, "%s: shorter than one window of %zu samples\n", clip.c_str(), kWindow);
    return 1;
  }

  // Columns first, so every column is scaled against the loudest bin of all.
  std::vector<std::vector<double>> columns(width);
  double loudest = 1e-30;
  for (int x = 0; x < width; ++x) {
    const std::size_t start = static_cast<std::size_t>(double(x) / width * (samples.size() - kWindow));
    columns[x] = FrequencyPower::Power(samples.data() + start, kWindow);
    for (double p : columns[x]) loudest = std::max(loudest, p);
  }
  std::vector<unsigned char> pixels(std::size_t(width) * height * 3);
  const double binHz = rate / kWindow;
  for (int x = 0; x < width; ++x) {
    const double second = double(x) / width * seconds;
    const bool tenSecondLine = std::floor(second / 10) != std::floor((second - seconds / width) / 10) && x > 0;
    for (int y = 0; y < height; ++y) {
      const double fromHz = (height - 1 - y) * kTopHz / height, toHz = fromHz + kTopHz / height;
      // The loudest bin within the row's band; above the clip's rate, nothing.
      double power = 0;
      for (std::size_t bin = static_cast<std::size_t>(fromHz / binHz); bin < columns[x].size() && bin * binHz < toHz; ++bin)
        power = std::max(power, columns[x][bin]);
      Rgb c = Colour(10 * std::log10(std::max(power, 1e-30) / loudest));
      const bool fiveKhzLine = std::floor(toHz / 5000) != std::floor(fromHz / 5000) && fromHz > 0;
      if ((fiveKhzLine && x % 4 == 0) || (tenSecondLine && y % 4 == 0)) c = {128, 128, 128};
      unsigned char* pixel = &pixels[(std::size_t(y) * width + x) * 3];
      pixel[0] = c.r, pixel[1] = c.g, pixel[2] = c.b;
    }
  }
  if (!stbi_write_png(out.c_str(), width, height, 3, pixels.data(), width * 3)) {
    std::fprintf(stderr, "%s: could not be written\n", out.c_str());
    return 1;
  }
  return 0;
}
