#pragma once
// The face the renderer's tests draw with: Debian's DejaVu Sans.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/render/gl/Font.h"

inline std::unique_ptr<Font> LoadTestFont() {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  return Font::Load(std::string(std::istreambuf_iterator<char>(in), {}));
}
