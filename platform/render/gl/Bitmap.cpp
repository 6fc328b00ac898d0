#include "platform/render/gl/Bitmap.h"

#include <algorithm>
#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                        &w, &h, &channels, 4);
  if (!data) return std::nullopt;
  Bitmap bitmap;
  bitmap.width = w;
  bitmap.height = h;
  bitmap.pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return bitmap;
}

std::string Bitmap::EncodePng() const {
  std::string out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
      },
      &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

void Bitmap::Premultiply() {
  // Atlas pages are mostly opaque or empty; skipping those keeps a page's
  // start-up cost low in the browser, where this loop runs as wasm. A plain
  // pointer, as the web build calls vector's operator[] rather than inlining it.
  std::uint8_t* p = pixels.data();
  const std::size_t size = pixels.size();
  for (std::size_t i = 0; i + 3 < size; i += 4) {
    const unsigned a = p[i + 3];
    if (a == 255) continue;
    if (a == 0) {
      p[i] = p[i + 1] = p[i + 2] = 0;
      continue;
    }
    for (std::size_t c = 0; c < 3; ++c) p[i + c] = static_cast<std::uint8_t>((p[i + c] * a + 127) / 255);
  }
}

void Bitmap::FlipRows() {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  // Whole rows at a time: a byte-wise swap is several times slower as wasm.
  std::vector<std::uint8_t> row(stride);
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* upper = pixels.data() + top * stride;
    std::uint8_t* lower = pixels.data() + bottom * stride;
    std::memcpy(row.data(), upper, stride);
    std::memcpy(upper, lower, stride);
    std::memcpy(lower, row.data(), stride);
  }
}
