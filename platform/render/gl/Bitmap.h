#pragma once
// An RGBA picture in memory, 8 bits a channel, rows top first: atlas pages as
// decoded, and screenshots. Decoding and encoding work on bytes; reading and
// writing files is the backend's part.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Bitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // width x height x 4

  // PNG or JPEG; nullopt when the bytes are not such a picture.
  static std::optional<Bitmap> Decode(std::string_view bytes);
  std::string EncodePng() const;

  // Colours multiplied by their alpha, as the renderer blends them.
  void Premultiply();
  void FlipRows();

  const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};
